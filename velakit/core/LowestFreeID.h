#pragma once
// New IDs in authored lists (variables, parameters, items, properties, categories, recipes).

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Vela {

/// The lowest ID of 0 or more that `existingIDs` does not hold, in whatever order they come.
inline int32_t LowestFreeID(const std::vector<int32_t>& existingIDs) {
    int32_t candidate = 0;
    while (std::find(existingIDs.begin(), existingIDs.end(), candidate) != existingIDs.end()) {
        ++candidate;
    }
    return candidate;
}

}  // namespace Vela
