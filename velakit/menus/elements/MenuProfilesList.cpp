/*
 * Lists save profiles in UI slots and switches to the one clicked, or passes it to an action list.
 * Refresh works out how many slots to fill and limits the scroll offset, and ShowSlots then draws
 * them; the two run in that order whenever the menu turns on, is displayed or resized, or a click
 * is handled. Profiles are addressed by index (offset + slot) in a scrolling list, but by profile
 * ID with fixedOption.
 */
#include "velakit/menus/elements/MenuProfilesList.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/elements/detail/SlotPaging.h"
#include "velakit/options/Options.h"

namespace Vela {

MenuProfilesList::MenuProfilesList() {
    // No slot counts as filled until the first Refresh has counted the profiles.
    numSlots = 0;
}

void MenuProfilesList::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("uiSlots", uiSlots);
    v.Field("uiPointerState", uiPointerState);
    v.Field("maxSlots", maxSlots);
    v.Field("showActive", showActive);
    v.Field("fixedOption", fixedOption);
    v.Field("optionToShow", optionToShow);
    v.Field("autoHandle", autoHandle);
    v.Field("actionListOnClick", actionListOnClick);
    v.Field("parameterID", parameterID);
    v.Field("uiHideStyle", uiHideStyle);
    v.Field("linkUIGraphic", linkUIGraphic);
}

int32_t MenuProfilesList::ProfileCount() const {
    const Options* options = KickStarter::options();
    if (options == nullptr) {
        return 0;
    }
    if (fixedOption) {
        return Options::DoesProfileIDExist(optionToShow) ? 1 : 0;
    }
    const int32_t count = options->GetNumProfiles();
    // Leaving out the active profile takes one off: 3 profiles give 2. The max keeps a count of 0
    // from becoming -1.
    return showActive ? count : std::max(0, count - 1);
}

std::string MenuProfilesList::GetLabel(int32_t slot, int32_t /*languageNumber*/) const {
    const Options* options = KickStarter::options();
    if (options == nullptr || slot < 0 || slot >= ProfileCount()) {
        return {};
    }
    if (fixedOption) {
        return options->GetProfileIDName(optionToShow);
    }
    // Added in 64 bits so that a large offset cannot overflow. The slot alone may be in range
    // while the sum is not: with 3 profiles, offset 2 and slot 1 give 3, so the label is empty.
    const int64_t index = int64_t{offset} + slot;
    if (index >= ProfileCount()) {
        return {};
    }
    // showActive goes along so that the index is counted over the same profiles as in
    // ProfileCount.
    return options->GetProfileName(static_cast<int32_t>(index), showActive);
}

void MenuProfilesList::Refresh() {
    // numSlots comes first because LimitedOffset needs it. If profiles have gone since the last
    // call, this is where an offset now too large is brought back.
    numSlots = detail::SlotsShown(ProfileCount(), fixedOption ? 1 : maxSlots, uiSlots.size());
    offset = fixedOption ? 0 : detail::LimitedOffset(offset, numSlots, MaxSlotsForOffset());
}

void MenuProfilesList::ShowSlots() {
    UISlot::ShowLabels(uiSlots, numSlots, uiHideStyle, *this, 0);
}

void MenuProfilesList::RecalculateSize(MenuSource /*source*/) {
    Refresh();
    ShowSlots();
}

void MenuProfilesList::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    UISlot::LinkAll(uiSlots, *this, menu, canvas, linkUIGraphic, uiPointerState, addEventListeners);
}

void MenuProfilesList::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    Refresh();
    ShowSlots();
}

void MenuProfilesList::PreDisplay(int32_t slot, int32_t /*languageNumber*/, bool /*isActive*/) {
    // Refresh and ShowSlots deal with the whole list at once, so running them for further slots
    // would repeat the same work.
    if (slot == 0) {
        Refresh();
        ShowSlots();
    }
}

Engine::RectTransform* MenuProfilesList::GetRectTransform(int32_t slot) const {
    return UISlot::RectOf(uiSlots, slot);
}

void MenuProfilesList::HideAllUiSlots() {
    UISlot::HideAll(uiSlots);
}

void MenuProfilesList::Shift(Vela_ShiftInventory shiftType, int32_t amount) {
    if (!fixedOption) {
        ShiftOffset(shiftType, maxSlots, MaxSlotsForOffset(), amount);
    }
}

bool MenuProfilesList::CanBeShifted(Vela_ShiftInventory shiftType) const {
    if (fixedOption) {
        return false;
    }
    return detail::CanShift(shiftType, offset, maxSlots, MaxSlotsForOffset());
}

bool MenuProfilesList::ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) {
    const StateHandler* handler = KickStarter::stateHandler();
    Options* options = KickStarter::options();
    if ((handler != nullptr && handler->IsInCutscene()) || options == nullptr || slot < 0 ||
        slot >= ProfileCount()) {
        return false;
    }
    // fixedOption has one entry, so its index is 0 whatever the offset holds.
    const int64_t index = fixedOption ? 0 : int64_t{offset} + slot;
    if (index >= ProfileCount()) {
        return false;
    }
    if (!autoHandle) {
        if (ActionListAsset* list = actionListOnClick.Get()) {
            // The list's parameter gets the profile ID with fixedOption and the index otherwise:
            // offset 2 and slot 1 pass 3, while a fixed profile of ID 7 passes 7.
            AdvGame::RunActionListAsset(list, parameterID,
                                        fixedOption ? optionToShow : static_cast<int32_t>(index));
        }
    } else if (fixedOption) {
        Options::SwitchProfileID(optionToShow);
    } else {
        options->SwitchProfile(static_cast<int32_t>(index), showActive);
    }
    // Without the active profile listed, a switch changes what the slots show.
    Refresh();
    ShowSlots();
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

}  // namespace Vela
