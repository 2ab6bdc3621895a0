/*
 * Keeps the entries a crafting element shows in step with the player's crafting collection, and
 * turns taps into inventory moves. An ingredients element copies the collection; an output element
 * asks the runtime inventory for the matching recipe in SetOutput and shows its result. Refresh
 * does either job: it runs before drawing, on resizing and after a handled tap, which also
 * refreshes the output elements of the same menu. The output remembers just the recipe's ID, and
 * ActiveRecipe looks the recipe up again when needed.
 */
#include "velakit/menus/elements/MenuCrafting.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/inventory/InvCollection.h"
#include "velakit/inventory/InvItem.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/inventory/Recipe.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/menus/Menu.h"

namespace Vela {

void MenuCrafting::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("uiSlots", uiSlots);
    v.Field("uiPointerState", uiPointerState);
    v.Field("craftingType", craftingType);
    v.Field("maxSlots", maxSlots);
    v.Field("autoCreate", autoCreate);
    v.Field("actionListOnWrongIngredients", actionListOnWrongIngredients);
    v.Field("displayType", displayType);
    v.Field("uiHideStyle", uiHideStyle);
    v.Field("linkUIGraphic", linkUIGraphic);
}

// Searches the manager's recipes for the remembered ID, so the pointer returned leads into that
// list and belongs to the manager. A negative ID stands for no recipe; with duplicate IDs the
// first one wins.
Recipe* MenuCrafting::ActiveRecipe() const {
    InventoryManager* manager = KickStarter::inventoryManager();
    if (manager == nullptr || activeRecipeID_ < 0) {
        return nullptr;
    }
    for (Recipe& recipe : manager->recipes) {
        if (recipe.id == activeRecipeID_) {
            return &recipe;
        }
    }
    return nullptr;
}

// Answers null for a slot out of range, an empty slot and an invalid entry alike, so callers need
// a single test.
InvInstancePtr MenuCrafting::GetInstance(int32_t slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= items_.size()) {
        return nullptr;
    }
    const InvInstancePtr& entry = items_[static_cast<size_t>(slot)];
    return InvInstance::IsValid(entry) ? entry : nullptr;
}

std::string MenuCrafting::GetLabel(int32_t slot, int32_t languageNumber) const {
    const InvInstancePtr instance = GetInstance(slot);
    return instance != nullptr ? instance->Item()->GetLabel(languageNumber) : std::string();
}

void MenuCrafting::SetOutput() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Cleared before the search, so when nothing matches the slot is empty and ActiveRecipe finds
    // none.
    items_.clear();
    activeRecipeID_ = -1;
    Recipe* recipe = inventory != nullptr ? inventory->CalculateRecipe() : nullptr;
    if (recipe == nullptr) {
        // An automatic output is tried after each change, also while the ingredients are half
        // laid, so a miss runs this list only when autoCreate is off.
        if (!autoCreate) {
            if (ActionListAsset* list = actionListOnWrongIngredients.Get()) {
                list->Interact();
            }
        }
        return;
    }
    activeRecipeID_ = recipe->id;
    if (ActionListAsset* list = recipe->actionListOnCreate.Get()) {
        // A list still running from an earlier match is left to go on rather than started over.
        const ActionListAssetManager* running = KickStarter::actionListAssetManager();
        if (running == nullptr || !running->IsListRunning(list)) {
            list->Interact();
        }
    }
    items_.push_back(std::make_shared<InvInstance>(recipe->resultID, 1));
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnCraftingSucceed(recipe);
    }
}

void MenuCrafting::Refresh() {
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr) {
        items_.clear();
        return;
    }
    const InvCollection& crafting = inventory->CraftingInvCollection();
    if (craftingType == CraftingElementType::Ingredients) {
        items_ = crafting.InvInstances();
        // Pads with null entries or cuts to the slots shown: with maxSlots 4 and two entries,
        // places 2 and 3 are null. A negative maxSlots counts as 0, which keeps the cast from
        // giving a huge size.
        items_.resize(static_cast<size_t>(std::max(0, maxSlots)));
        numSlots = std::max(0, maxSlots);
        return;
    }
    // The output follows the laid ingredients: worked out again only when they change.
    const std::string laidOut = crafting.GetSaveData();
    // The saved text serves as a fingerprint of the layout. Refresh runs on each display, and
    // without this comparison SetOutput would raise the crafting event again each time.
    if (autoCreate && laidOut != laidOut_) {
        SetOutput();
    }
    laidOut_ = laidOut;
    numSlots = 1;
}

void MenuCrafting::RecalculateSize(MenuSource /*source*/) {
    Refresh();
}

void MenuCrafting::IngredientsChanged(Menu& menu) {
    for (const auto& element : menu.elements) {
        if (auto* crafting = dynamic_cast<MenuCrafting*>(element.get());
            crafting != nullptr && crafting->craftingType == CraftingElementType::Output) {
            crafting->Refresh();
        }
    }
}

bool MenuCrafting::ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) {
    const bool handled = craftingType == CraftingElementType::Ingredients
                             ? ClickIngredient(slot, mouseState)
                             : ClickOutput(mouseState);
    if (!handled) {
        return false;
    }
    Refresh();
    IngredientsChanged(menu);
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

bool MenuCrafting::ClickIngredient(int32_t slot, MouseState mouseState) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr || mouseState != MouseState::SingleClick || slot < 0 ||
        slot >= maxSlots) {
        return false;
    }
    InvCollection& crafting = inventory->CraftingInvCollection();
    if (inventory->IsItemSelected()) {
        // This shared pointer keeps the held item alive once SetNull drops the selection.
        const InvInstancePtr held = inventory->SelectedInstance();
        inventory->SetNull();
        crafting.Insert(held, slot, OccupiedSlotBehaviour::SwapItems);
        return true;
    }
    const InvInstancePtr laid = crafting.GetInstanceAtIndex(slot);
    if (laid == nullptr) {
        return false;
    }
    inventory->Add(laid);
    return true;
}

// Makes the shown recipe on a single click, and only while no item is selected; with an empty
// output or no recipe the tap stays unhandled.
bool MenuCrafting::ClickOutput(MouseState mouseState) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    Recipe* recipe = ActiveRecipe();
    if (inventory == nullptr || recipe == nullptr || mouseState != MouseState::SingleClick ||
        items_.empty() || inventory->IsItemSelected()) {
        return false;
    }
    inventory->PerformCrafting(*recipe, recipe->onCreateRecipe == OnCreateRecipe::SelectItem);
    if (recipe->onCreateRecipe == OnCreateRecipe::RunActionList) {
        if (ActionListAsset* list = recipe->invActionList.Get()) {
            list->Interact();
        }
    }
    SetOutput();
    return true;
}

void MenuCrafting::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    UISlot::LinkAll(uiSlots, *this, menu, canvas, linkUIGraphic, uiPointerState, addEventListeners);
}

void MenuCrafting::PreDisplay(int32_t slot, int32_t languageNumber, bool /*isActive*/) {
    // The call for slot 0 draws the whole row, so calls for other slots have nothing left to do.
    if (slot != 0) {
        return;
    }
    Refresh();
    for (size_t i = 0; i < uiSlots.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        const InvInstancePtr instance = GetInstance(index);
        // A number is passed on only for stacks: a count of 3 stays 3, while a count of 1 becomes
        // 0.
        const int32_t count = instance != nullptr && instance->Count() > 1 ? instance->Count() : 0;
        uiSlots[i].ShowItem(instance.get(), GetLabel(index, languageNumber), count, displayType,
                            uiHideStyle);
    }
}

Engine::RectTransform* MenuCrafting::GetRectTransform(int32_t slot) const {
    return UISlot::RectOf(uiSlots, slot);
}

void MenuCrafting::HideAllUiSlots() {
    UISlot::HideAll(uiSlots);
}

}  // namespace Vela
