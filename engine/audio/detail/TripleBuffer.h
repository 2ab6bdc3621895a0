#pragma once
// Hands the latest value from one writer thread to one reader thread without locks: three
// slots, the writer fills its own and swaps it with the shared one; the reader swaps the shared
// one in when it is newer. Neither ever waits for the other.

#include <atomic>
#include <cstdint>

namespace Engine::detail {

template <class T>
class TripleBuffer {
public:
    /// The writer's slot, to fill before Publish.
    T& Back() { return slots_[back_]; }
    void Publish() {
        back_ = shared_.exchange(static_cast<uint8_t>(back_ | kFresh), std::memory_order_acq_rel) &
                kIndex;
    }
    /// The newest published value (the previous one when nothing new came).
    const T& Read() {
        if (shared_.load(std::memory_order_acquire) & kFresh) {
            front_ = shared_.exchange(front_, std::memory_order_acq_rel) & kIndex;
        }
        return slots_[front_];
    }

private:
    static constexpr uint8_t kIndex = 3;
    static constexpr uint8_t kFresh = 4;
    T slots_[3]{};
    uint8_t back_ = 0;
    uint8_t front_ = 1;
    std::atomic<uint8_t> shared_{2};
};

}  // namespace Engine::detail
