#pragma once
// The list arithmetic of elements that show a list through a few slots (shifting itself is the
// element base's ShiftOffset). An offset is the index of the entry in slot 0; it is never
// negative, whatever the list's size.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "velakit/core/Subjects.h"

namespace Vela::detail {

/// `offset` kept so that `numSlots` slots show entries of a list of `maxForOffset`.
inline int32_t LimitedOffset(int32_t offset, int32_t numSlots, int32_t maxForOffset) {
    if (offset > 0 && offset + numSlots > maxForOffset) {
        offset = maxForOffset - numSlots;
    }
    return std::max(0, offset);
}

/// Whether a list scrolled to `offset`, `maxSlots` to a page, has entries that way.
inline bool CanShift(Vela_ShiftInventory shiftType, int32_t offset, int32_t maxSlots,
                     int32_t maxForOffset) {
    if (shiftType == Vela_ShiftInventory::ShiftPrevious) {
        return offset > 0;
    }
    return int64_t{offset} + maxSlots < maxForOffset;
}

/// How many slots show a list of `count` entries: at most `maxSlots`, and at most the UI slots
/// when the element is drawn by a canvas (`uiSlotCount` > 0).
inline int32_t SlotsShown(int32_t count, int32_t maxSlots, size_t uiSlotCount) {
    const int32_t shown = std::min(std::max(0, count), std::max(0, maxSlots));
    return uiSlotCount == 0 ? shown : std::min<int64_t>(shown, static_cast<int64_t>(uiSlotCount));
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
