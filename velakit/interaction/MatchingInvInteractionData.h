#pragma once
// The player's items an interaction menu lists beside a hotspot's (or item's) own interactions:
// three parallel lists, one entry per listed item.

#include <cstdint>
#include <vector>

#include "velakit/inventory/InvInstance.h"

namespace Vela {

struct MatchingInvInteractionData {
    std::vector<InvInstancePtr> invInstances;
    /// Index into the hotspot's inventory buttons (or the item's combine interactions).
    std::vector<int32_t> invInteractionIndices;
    std::vector<SelectItemMode> selectItemModes;

    size_t NumMatching() const { return invInstances.size(); }
    void Clear() {
        invInstances.clear();
        invInteractionIndices.clear();
        selectItemModes.clear();
    }
    void Add(const InvInstancePtr& instance, int32_t index, SelectItemMode mode) {
        invInstances.push_back(instance);
        invInteractionIndices.push_back(index);
        selectItemModes.push_back(mode);
    }
};

}  // namespace Vela
