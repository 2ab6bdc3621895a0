#pragma once
// The list arithmetic of elements that show a list through a few slots (shifting itself is the
// element base's ShiftOffset). An offset is the index of the entry in slot 0; it is never
// negative, whatever the list's size.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Vela::detail {

/// `offset` kept so that `numSlots` slots show entries of a list of `maxForOffset`.
inline int32_t LimitedOffset(int32_t offset, int32_t numSlots, int32_t maxForOffset) {
    if (offset > 0 && offset + numSlots > maxForOffset) {
        offset = maxForOffset - numSlots;
    }
    return std::max(0, offset);
}

/// Appends empty entries until the list fills whole pages of `maxSlots`; a box without slots
/// has no pages, so nothing is added.
template <class T>
void PadToWholePages(std::vector<T>& entries, int32_t maxSlots) {
    if (maxSlots <= 0 || entries.empty()) {
        return;
    }
    const size_t pageSize = static_cast<size_t>(maxSlots);
    const size_t remainder = entries.size() % pageSize;
    if (remainder != 0) {
        entries.resize(entries.size() + (pageSize - remainder));
    }
}

}  // namespace Vela::detail
