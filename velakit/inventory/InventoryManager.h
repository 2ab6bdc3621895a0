#pragma once
// The inventory manager: the authored items, categories, item properties and recipes.
//
// Authored items are never changed while the game runs: lookups answer with run-time copies,
// made once and upgraded, so older data is converted without touching the asset.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "velakit/inventory/InvBin.h"
#include "velakit/inventory/InvItem.h"
#include "velakit/inventory/InvVar.h"
#include "velakit/inventory/Recipe.h"

namespace Vela {

class ActionListAsset;

class InventoryManager final : public Engine::Object {
public:
    std::vector<InvItem> items;
    std::vector<InvBin> bins;
    std::vector<InvVar> invVars;
    Engine::Ref<ActionListAsset> unhandledCombine;
    Engine::Ref<ActionListAsset> unhandledHotspot;
    bool passUnhandledHotspotAsParameter = false;
    Engine::Ref<ActionListAsset> unhandledGive;
    std::vector<Recipe> recipes;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// The run-time copy of the item with that ID, or none.
    InvItem* GetItem(int32_t id);
    /// The run-time copy of the first item whose label is exactly `name`.
    InvItem* GetItem(const std::string& name);
    /// The item's label, or empty text.
    std::string GetLabel(int32_t id);
    InvBin* GetCategory(int32_t categoryID);
    std::vector<InvItem*> GetItemsInCategory(int32_t categoryID);
    InvVar* GetProperty(int32_t id);
    Recipe* GetRecipe(int32_t id);
    /// The run-time copies of every item, in authored order.
    std::vector<InvItem>& RuntimeItems();
    /// Drops the run-time copies (after the authored items were edited). Instances made from
    /// the old copies must be gone by then: they point at them.
    void ResetRuntimeItems() { runtimeBuilt_ = false; }

private:
    std::vector<InvItem> runtimeItems_;
    bool runtimeBuilt_ = false;
};

}  // namespace Vela
