#pragma once
// The inventory manager: the authored items, categories, recipes, documents and objectives.
// Its content arrives with the inventory.

#include "engine/core/Object.h"

namespace Vela {

class InventoryManager final : public Engine::Object {
public:
    void VisitFields(Engine::FieldVisitor& visitor) override;
};

}  // namespace Vela
