#pragma once
// The registries of live components that the state handler and the constant-ID index keep.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace Vela {

/// An unordered set of live components. Adding and removing cost constant time; a walk
/// allocates nothing, skips members removed during it and leaves members added during it
/// to the next walk.
template <class T>
class ComponentRegistry {
public:
    /// False when already present.
    bool Add(T* item) {
        if (item == nullptr) {
            return false;
        }
        const uint64_t key = Key(item);
        if (!index_.try_emplace(key, entries_.size()).second) {
            return false;
        }
        entries_.push_back({Engine::Ref<T>(item), key});
        return true;
    }
    /// False when absent.
    bool Remove(T* item) {
        auto found = item != nullptr ? index_.find(Key(item)) : index_.end();
        if (found == index_.end()) {
            return false;
        }
        const size_t slot = found->second;
        index_.erase(found);
        if (walking_ > 0) {
            entries_[slot] = {};
            ++holes_;
        } else {
            if (slot + 1 != entries_.size()) {
                entries_[slot] = entries_.back();
                index_[entries_[slot].key] = slot;
            }
            entries_.pop_back();
        }
        return true;
    }
    bool Contains(const T* item) const { return item != nullptr && index_.contains(Key(item)); }
    /// Members registered (a member destroyed without leaving is dropped at the next walk
    /// that compacts).
    size_t Count() const { return index_.size(); }

    /// Calls `visit(T&)` for each live member.
    template <class Fn>
    void ForEach(Fn&& visit) const {
        ++walking_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (T* live = entries_[i].ref.Get()) {
                visit(*live);
            } else if (entries_[i].key != 0) {
                // Destroyed without leaving: forget it with the holes.
                index_.erase(entries_[i].key);
                entries_[i] = {};
                ++holes_;
            }
        }
        if (--walking_ == 0 && holes_ > 0) {
            Compact();
        }
    }

    /// The key a member is indexed by: its slot and generation, so a destroyed member's key is
    /// never reused by another object.
    static uint64_t Key(const T* item) {
        const Engine::ObjectHandle h = static_cast<const Engine::Object*>(item)->Handle();
        return (static_cast<uint64_t>(h.generation) << 32) | h.index;
    }

private:
    struct Entry {
        Engine::Ref<T> ref;
        uint64_t key = 0;  // 0 marks a hole left by a removal during a walk
    };
    void Compact() const {
        size_t kept = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].key != 0) {
                entries_[kept] = entries_[i];
                index_[entries_[kept].key] = kept;
                ++kept;
            }
        }
        entries_.resize(kept);
        holes_ = 0;
    }

    // Mutable so that a read-only view can still be walked while members leave.
    mutable std::vector<Entry> entries_;
    mutable std::unordered_map<uint64_t, size_t> index_;
    mutable size_t holes_ = 0;
    mutable int walking_ = 0;
};

}  // namespace Vela
