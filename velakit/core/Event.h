#pragma once
// One event of the hub: an ordered list of listeners with a fixed signature.
//
// Subscribing returns a scoped `EventSubscription`: when it is destroyed (with the component that
// holds it) the listener is removed, so no callback outlives its owner. Raising walks the list
// as it is when the raise begins; a listener removed during the raise (by an earlier listener, or
// because its owner was destroyed) is not called afterwards, and one added during it is first
// called at the next raise. A listener that throws is logged and the others still run.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Vela {

namespace detail {
/// Shared between an event and its subscriptions, so either may go first.
struct ListenerNode {
    bool removed = false;
};
}  // namespace detail

/// Keeps a listener subscribed while it lives. Movable, not copyable.
class EventSubscription {
public:
    EventSubscription() = default;
    explicit EventSubscription(std::shared_ptr<detail::ListenerNode> node)
        : node_(std::move(node)) {}
    EventSubscription(EventSubscription&&) noexcept = default;
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            node_ = std::move(other.node_);
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Reset(); }

    /// Removes the listener now.
    void Reset() {
        if (node_) {
            node_->removed = true;
            node_.reset();
        }
    }
    bool Active() const { return node_ && !node_->removed; }

private:
    std::shared_ptr<detail::ListenerNode> node_;
};

template <class Signature>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
public:
    using Listener = std::function<R(Args...)>;

    explicit Event(const char* eventName) : name_(eventName) {}

    /// Adds a listener at the end of the list; it stays while the returned subscription lives.
    [[nodiscard]] EventSubscription Add(Listener listener) {
        // Listeners that left are dropped at the next raise, and here as the list doubles, so
        // that an event seldom raised does not keep every listener it ever had.
        if (entries_.size() >= pruneAt_) {
            Prune();
            pruneAt_ = std::max<size_t>(kFirstPrune, 2 * entries_.size());
        }
        auto node = std::make_shared<Node>(std::move(listener));
        entries_.push_back(node);
        return EventSubscription(std::move(node));
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const std::shared_ptr<Node>& e : entries_) {
            n += e->removed ? 0 : 1;
        }
        return n;
    }
    bool HasListeners() const { return ListenerCount() > 0; }
    const char* Name() const { return name_; }

    /// Calls every listener in order.
    void Raise(Args... args) {
        ForEach([&](Listener& l) { l(args...); });
    }

    /// For result-returning events: each listener's result replaces the running value, which
    /// starts at `initial` (so the last listener to answer wins).
    template <class T = R>
    requires(!std::is_void_v<T>) T RaiseForResult(T initial, Args... args) {
        T value = std::move(initial);
        ForEach([&](Listener& l) { value = l(args...); });
        return value;
    }

    /// Applies `call` to each listener still subscribed (used by raises with chained values).
    template <class Fn>
    void ForEach(Fn&& call) {
        Prune();
        ++raising_;
        const size_t count = entries_.size();  // listeners added during the raise wait
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i]->removed) {
                continue;
            }
            // Hold the listener: it may unsubscribe itself, and the list may grow meanwhile.
            const std::shared_ptr<Node> held = entries_[i];
            try {
                call(held->listener);
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("A listener of ") + name_ + " failed: " + e.what());
            } catch (...) {
                Engine::Log::Error(std::string("A listener of ") + name_ + " failed.");
            }
        }
        --raising_;
        Prune();
    }

private:
    // The listener with its flag, in one allocation.
    struct Node : detail::ListenerNode {
        explicit Node(Listener l) : listener(std::move(l)) {}
        Listener listener;
    };
    void Prune() {
        if (raising_ == 0) {
            std::erase_if(entries_, [](const std::shared_ptr<Node>& e) { return e->removed; });
        }
    }

    static constexpr size_t kFirstPrune = 16;

    const char* name_;
    std::vector<std::shared_ptr<Node>> entries_;
    size_t pruneAt_ = kFirstPrune;
    int raising_ = 0;
};

}  // namespace Vela
