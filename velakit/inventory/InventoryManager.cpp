/*
 * Stores the authored inventory data and answers lookups by ID, name or category. Item lookups all
 * pass through RuntimeItems, which copies and upgrades the authored items on first use;
 * categories, properties and recipes are searched directly in the authored lists. Searches return
 * the first match, or null when there is none.
 */
#include "velakit/inventory/InventoryManager.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionListAsset.h"

namespace Vela {

void InventoryManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    v.Field("items", items);
    v.Field("bins", bins);
    v.Field("invVars", invVars);
    v.Field("unhandledCombine", unhandledCombine);
    v.Field("unhandledHotspot", unhandledHotspot);
    v.Field("passUnhandledHotspotAsParameter", passUnhandledHotspotAsParameter);
    v.Field("unhandledGive", unhandledGive);
    v.Field("recipes", recipes);
}

// The flag, not an empty list, decides whether to build. After a reset, the next call assigns over
// the old copies, which is why pointers to them must not outlive it.
std::vector<InvItem>& InventoryManager::RuntimeItems() {
    if (!runtimeBuilt_) {
        runtimeItems_ = items;
        for (InvItem& item : runtimeItems_) {
            item.Upgrade();
        }
        runtimeBuilt_ = true;
    }
    return runtimeItems_;
}

InvItem* InventoryManager::GetItem(int32_t id) {
    for (InvItem& item : RuntimeItems()) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

InvItem* InventoryManager::GetItem(const std::string& name) {
    for (InvItem& item : RuntimeItems()) {
        if (item.label == name) {
            return &item;
        }
    }
    return nullptr;
}

// Returns the raw label, without the alternative label, translation or token replacement that the
// item's own GetLabel applies.
std::string InventoryManager::GetLabel(int32_t id) {
    const InvItem* item = GetItem(id);
    return item != nullptr ? item->label : std::string();
}

// Points into the authored list, so a change made through the result alters the manager's own
// data.
InvBin* InventoryManager::GetCategory(int32_t categoryID) {
    for (InvBin& bin : bins) {
        if (bin.id == categoryID) {
            return &bin;
        }
    }
    return nullptr;
}

std::vector<InvItem*> InventoryManager::GetItemsInCategory(int32_t categoryID) {
    std::vector<InvItem*> found;
    for (InvItem& item : RuntimeItems()) {
        if (item.binID == categoryID) {
            found.push_back(&item);
        }
    }
    return found;
}

InvVar* InventoryManager::GetProperty(int32_t id) {
    // Negative IDs mean no property, so an entry that itself holds -1 is not found.
    if (id < 0) {
        return nullptr;
    }
    for (InvVar& var : invVars) {
        if (var.id == id) {
            return &var;
        }
    }
    return nullptr;
}

Recipe* InventoryManager::GetRecipe(int32_t id) {
    for (Recipe& recipe : recipes) {
        if (recipe.id == id) {
            return &recipe;
        }
    }
    return nullptr;
}

}  // namespace Vela
