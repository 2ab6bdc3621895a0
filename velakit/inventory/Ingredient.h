#pragma once
// One ingredient of a recipe: an item, how many, and (for slot recipes) which crafting slot.

#include <cstdint>

namespace Engine {
class FieldVisitor;
}

namespace Vela {

struct InvItem;

struct Ingredient {
    int32_t itemID = 0;
    int32_t amount = 1;
    /// Counted from 1.
    int32_t slotNumber = 1;

    void VisitFields(Engine::FieldVisitor& visitor);
    int32_t CraftingIndex() const { return slotNumber - 1; }
    /// `amount` for a stackable item, else 1.
    int32_t Amount() const;
    InvItem* Item() const;
};

}  // namespace Vela
