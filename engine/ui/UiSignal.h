#pragma once
// A widget's event (a click, a value changed): listeners added and removed by token.
//
// Raising walks the listeners there were when it began; a listener removed meanwhile leaves a
// hole that is dropped once no raise is walking, so listeners may add or remove themselves (or
// each other) from inside a call.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class UiSignal {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns the token that removes it.
    int32_t AddListener(Listener listener) {
        const int32_t token = ++lastToken_;
        entries_.push_back({token, std::move(listener)});
        return token;
    }
    void RemoveListener(int32_t token) {
        for (Entry& e : entries_) {
            if (e.token == token) {
                e.token = 0;
                e.listener = nullptr;
                holes_ = true;
            }
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (Entry& e : entries_) {
            e.token = 0;
            e.listener = nullptr;
        }
        holes_ = true;
        Compact();
    }
    size_t ListenerCount() const {
        size_t count = 0;
        for (const Entry& e : entries_) {
            count += e.token != 0 ? 1 : 0;
        }
        return count;
    }

    void Raise(Args... args) {
        ++walking_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i].token != 0) {
                // A copy: the listener may remove itself, which clears the stored one.
                Listener call = entries_[i].listener;
                call(args...);
            }
        }
        --walking_;
        Compact();
    }

private:
    struct Entry {
        int32_t token = 0;
        Listener listener;
    };
    void Compact() {
        if (walking_ == 0 && holes_) {
            std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
            holes_ = false;
        }
    }

    std::vector<Entry> entries_;
    int32_t lastToken_ = 0;
    int32_t walking_ = 0;
    bool holes_ = false;
};

}  // namespace Engine
