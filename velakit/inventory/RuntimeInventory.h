#pragma once
// The player's inventory at run time (persistent engine object). Thin for now: items, selection
// and crafting arrive with the inventory.

#include "engine/scene/Component.h"

namespace Vela {

class RuntimeInventory final : public Engine::Component {
public:
    /// Start-up of the persistent engine object.
    void OnInitPersistentEngine() {}
    /// Deselects the selected item.
    void SetNull() {}
    /// Moves the items laid out for crafting back to the player.
    void RemoveRecipes() {}
    /// Whether an item is selected.
    bool IsItemSelected() const { return false; }
    /// Drawing pass: the selected item's count beside a hardware cursor.
    void DrawSelectedInventoryCount() {}
};

}  // namespace Vela
