#pragma once
// The inventory's switches from the game settings. They live here until the settings manager
// carries them; the inventory code reads only this record.

#include <cstdint>

namespace Vela {

enum class InventoryInteractions : int32_t { Multiple = 0, Single = 1 };

struct InventorySettings {
    /// Empty slots keep their place instead of closing up.
    bool canReorderItems = false;
    InventoryInteractions inventoryInteractions = InventoryInteractions::Single;
    /// Items can be selected (held) at all.
    bool canSelectItems = true;
    /// A combine with no interaction on the target item also looks on the held item.
    bool reverseInventoryCombinations = false;
    /// Deselect before running a defined combine interaction.
    bool inventoryDisableDefined = true;
    /// Deselect before running an unhandled combine list.
    bool inventoryDisableUnhandled = true;
    bool selectInvWithUnhandled = false;
    int32_t selectInvWithIconID = 0;
    bool giveInvWithUnhandled = false;
    int32_t giveInvWithIconID = 0;
    /// Items can be used while a conversation shows its options.
    bool allowInventoryInteractionsDuringConversations = false;
    /// Drop of an item on itself examines it.
    bool inventoryDropLook = false;

    /// The record in use.
    static InventorySettings& Current() {
        static InventorySettings settings;
        return settings;
    }
};

}  // namespace Vela
