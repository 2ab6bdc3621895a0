/*
 * Offers one slot for each distinct icon that the menu's target can be used with. Refresh collects
 * the icon IDs from the target hotspot or, without one, from the target inventory item, and the
 * slot number is the index into that list, icons_. GetLabel and ProcessClick both read it, so it
 * must be refreshed before slots are shown or clicked. A click runs the target's interaction for
 * the chosen icon.
 */
#include "velakit/menus/elements/MenuInteraction.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/input/CursorIcon.h"
#include "velakit/input/CursorManager.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/inventory/InvInstance.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/menus/elements/detail/SlotPaging.h"

namespace Vela {

// There is no target yet, so no slot is shown until Refresh has run.
MenuInteraction::MenuInteraction() {
    numSlots = 0;
}

void MenuInteraction::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("uiSlots", uiSlots);
    v.Field("uiPointerState", uiPointerState);
    v.Field("fixedIcon", fixedIcon);
    v.Field("iconID", iconID);
    v.Field("uiHideStyle", uiHideStyle);
    v.Field("linkUIGraphic", linkUIGraphic);
}

void MenuInteraction::Refresh() {
    icons_.clear();
    const Menu* menu = ParentMenu();
    // Buttons with icons 2, 5 and 2 give the list 2, 5. With fixedIcon and iconID 5 the list is
    // just 5, and with an iconID the target lacks it is empty.
    auto offer = [this](int32_t id) {
        // Two interactions on one icon would run the same first one: one slot is enough.
        if ((!fixedIcon || id == iconID) &&
            std::find(icons_.begin(), icons_.end(), id) == icons_.end()) {
            icons_.push_back(id);
        }
    };
    if (menu == nullptr) {
        // Nothing to serve.
    } else if (const Hotspot* hotspot = menu->TargetHotspot()) {
        for (const Button& button : hotspot->useButtons) {
            if (!button.isDisabled) {
                offer(button.iconID);
            }
        }
    } else if (const InvInstancePtr& item = menu->TargetInvInstance(); InvInstance::IsValid(item)) {
        for (const InvInteraction& interaction : item->Interactions()) {
            offer(interaction.iconID);
        }
    }
    // The count also depends on how many UI slots are linked, so it can differ from the size of
    // icons_.
    numSlots = detail::SlotsShown(static_cast<int32_t>(icons_.size()),
                                  static_cast<int32_t>(icons_.size()), uiSlots.size());
}

std::string MenuInteraction::GetLabel(int32_t slot, int32_t languageNumber) const {
    if (slot < 0 || slot >= static_cast<int32_t>(icons_.size())) {
        return {};
    }
    const CursorManager* cursors = KickStarter::cursorManager();
    const CursorIcon* icon = cursors != nullptr
                                 ? cursors->GetCursorIconFromID(icons_[static_cast<size_t>(slot)])
                                 : nullptr;
    return icon != nullptr ? icon->GetLabel(languageNumber) : std::string();
}

void MenuInteraction::ShowSlots(int32_t languageNumber) {
    UISlot::ShowLabels(uiSlots, numSlots, uiHideStyle, *this, languageNumber);
}

void MenuInteraction::RecalculateSize(MenuSource /*source*/) {
    Refresh();
    // No language is passed in here, so 0 is used; PreDisplay writes the labels again in the
    // language it is given.
    ShowSlots(0);
}

void MenuInteraction::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    UISlot::LinkAll(uiSlots, *this, menu, canvas, linkUIGraphic, uiPointerState, addEventListeners);
}

void MenuInteraction::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    Refresh();
    ShowSlots(0);
}

void MenuInteraction::PreDisplay(int32_t slot, int32_t languageNumber, bool /*isActive*/) {
    // Scripts may switch interactions on and off while the menu is open.
    if (slot == 0) {
        Refresh();
        ShowSlots(languageNumber);
    }
}

Engine::RectTransform* MenuInteraction::GetRectTransform(int32_t slot) const {
    return UISlot::RectOf(uiSlots, slot);
}

void MenuInteraction::HideAllUiSlots() {
    UISlot::HideAll(uiSlots);
}

bool MenuInteraction::ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) {
    // Cutscenes block the click, and so does a slot without an icon; neither reaches the base
    // class.
    const StateHandler* handler = KickStarter::stateHandler();
    if ((handler != nullptr && handler->IsInCutscene()) || slot < 0 ||
        slot >= static_cast<int32_t>(icons_.size())) {
        return false;
    }
    // Copied out before anything runs, since an interaction may lead to a refresh that rebuilds
    // icons_.
    const int32_t chosen = icons_[static_cast<size_t>(slot)];
    // Both targets are held here: running the interaction may close the menu and clear them.
    Engine::Ref<Hotspot> hotspot = menu.TargetHotspot();
    const InvInstancePtr item = menu.TargetInvInstance();
    // The hotspot comes before the item, in the same order as in Refresh, so the icon is used on
    // the target it was collected from.
    if (Hotspot* target = hotspot.Get()) {
        target->RunUseInteraction(chosen);
    } else if (InvInstance::IsValid(item)) {
        // For an item the interaction menus are closed first, and only then does the interaction
        // run.
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            menus->CloseInteractionMenus();
        }
        item->UseWithIcon(chosen);
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

}  // namespace Vela
