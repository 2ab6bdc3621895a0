/*
 * Lists save files in UI slots and saves to or loads from the one clicked. GetEntries turns the
 * files found by the save system into entries_, Refresh fits numSlots and offset to them, and
 * ShowSlots draws the result; labels and clicks read entries_ as the last Refresh left it. A click
 * that saves or loads subscribes to the outcome events before it starts, and OnComplete then runs
 * the action list after a save and turns the menu off. With autoHandle off, the click just runs
 * the action list with the save ID.
 */
#include "velakit/menus/elements/MenuSavesList.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/menus/elements/detail/SlotPaging.h"
#include "velakit/save/SaveSystem.h"

namespace Vela {

namespace {

MenuSavesList::Entry EntryOf(const SaveFile& file) {
    // Both flags are false because a file that was found is neither the "new save" entry nor an
    // empty slot.
    return {file.saveID, file.label, file.screenshotFilename, false, false};
}

}  // namespace

MenuSavesList::MenuSavesList() {
    numSlots = 0;
}

void MenuSavesList::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("uiSlots", uiSlots);
    v.Field("uiPointerState", uiPointerState);
    v.Field("saveListType", saveListType);
    v.Field("maxSlots", maxSlots);
    v.Field("actionListOnSave", actionListOnSave);
    v.Field("displayType", displayType);
    v.Field("blankSlotTexture", blankSlotTexture);
    v.Field("allowEmptySlots", allowEmptySlots);
    v.Field("fixedOption", fixedOption);
    v.Field("optionToShow", optionToShow);
    v.Field("parameterID", parameterID);
    v.Field("newSaveText", newSaveText);
    v.Field("emptySlotText", emptySlotText);
    v.Field("showNewSaveOption", showNewSaveOption);
    v.Field("autoHandle", autoHandle);
    v.Field("uiHideStyle", uiHideStyle);
    v.Field("linkUIGraphic", linkUIGraphic);
}

// ---- Contents ----

const std::vector<MenuSavesList::Entry>& MenuSavesList::GetEntries() {
    // The vector is refilled in place, so pointers from GetEntry and references to earlier entries
    // are invalid after this call.
    entries_.clear();
    const SaveSystem* saves = KickStarter::saveSystem();
    // Stands in when there is no save system. It is a named local because `found` refers to it for
    // the rest of the function.
    const std::vector<SaveFile> none;
    const std::vector<SaveFile>& found = saves != nullptr ? saves->foundSaveFiles : none;
    auto listed = [&found](int32_t saveID) -> const SaveFile* {
        for (const SaveFile& file : found) {
            if (file.saveID == saveID) {
                return &file;
            }
        }
        return nullptr;
    };
    // Adds the entry for one ID: the file if there is one, else an empty slot where that makes
    // sense. A list that saves can always offer an empty slot; others do so with allowEmptySlots,
    // so a fixed load slot without a file otherwise leaves the list empty.
    auto offered = [&](int32_t saveID) {
        if (const SaveFile* file = listed(saveID)) {
            entries_.push_back(EntryOf(*file));
        } else if (saveListType == Vela_SaveListType::Save || allowEmptySlots) {
            entries_.push_back({saveID, emptySlotText, {}, false, true});
        }
    };
    if (fixedOption) {
        if (optionToShow >= 0 && optionToShow < SaveSystem::kMaxSaveSlots) {
            offered(optionToShow);
        }
        return entries_;
    }
    if (allowEmptySlots) {
        // One slot per ID, the autosave's included, so a slot's place is its ID.
        for (int32_t id = 0; id < SaveSystem::kMaxSaveSlots; ++id) {
            offered(id);
        }
        return entries_;
    }
    for (const SaveFile& file : found) {
        if (file.saveID >= 0 && file.saveID < SaveSystem::kMaxSaveSlots) {
            entries_.push_back(EntryOf(file));
        }
    }
    // The "new save" entry comes last and has ID -1, as its real ID is not known before saving. It
    // is left out once the entries fill all kMaxSaveSlots places.
    if (saveListType == Vela_SaveListType::Save && showNewSaveOption &&
        static_cast<int32_t>(entries_.size()) < SaveSystem::kMaxSaveSlots) {
        entries_.push_back({-1, newSaveText, {}, true, false});
    }
    return entries_;
}

// Maps a visible slot to its entry: offset 5 and slot 2 give entry 7, or null when there are 7
// entries or fewer. The pointer holds until the next GetEntries.
const MenuSavesList::Entry* MenuSavesList::GetEntry(int32_t slot) const {
    const int64_t index = int64_t{offset} + slot;
    if (slot < 0 || index < 0 || index >= static_cast<int64_t>(entries_.size())) {
        return nullptr;
    }
    return &entries_[static_cast<size_t>(index)];
}

std::string MenuSavesList::GetLabel(int32_t slot, int32_t /*languageNumber*/) const {
    const Entry* entry = GetEntry(slot);
    return entry != nullptr ? entry->label : std::string();
}

int32_t MenuSavesList::MaxSlotsForOffset() const {
    return static_cast<int32_t>(entries_.size());
}

void MenuSavesList::Refresh() {
    // The entries have to be rebuilt first, as both numSlots and the limit of the offset come from
    // their count. fixedOption needs no case here, since GetEntries then yields one entry at most.
    GetEntries();
    numSlots = detail::SlotsShown(static_cast<int32_t>(entries_.size()), maxSlots, uiSlots.size());
    offset = detail::LimitedOffset(offset, numSlots, MaxSlotsForOffset());
}

void MenuSavesList::RecalculateSize(MenuSource /*source*/) {
    Refresh();
    ShowSlots();
}

void MenuSavesList::Shift(Vela_ShiftInventory shiftType, int32_t amount) {
    ShiftOffset(shiftType, maxSlots, MaxSlotsForOffset(), amount);
}

bool MenuSavesList::CanBeShifted(Vela_ShiftInventory shiftType) const {
    return detail::CanShift(shiftType, offset, maxSlots, MaxSlotsForOffset());
}

// ---- Showing ----

void MenuSavesList::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    screenshots_.clear();
    // One screenshot holder per UI slot, matched by position in ShowSlots. Clearing first drops
    // what an earlier link had loaded.
    screenshots_.resize(uiSlots.size());
    UISlot::LinkAll(uiSlots, *this, menu, canvas, linkUIGraphic, uiPointerState, addEventListeners);
}

void MenuSavesList::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    if (SaveSystem* saves = KickStarter::saveSystem()) {
        // Comes before Refresh, because GetEntries reads foundSaveFiles and would otherwise list
        // the files of an earlier search.
        saves->GatherSaveFiles();
    }
    // A list with nothing to show gets no PreDisplay call, so its slots are set here too.
    Refresh();
    ShowSlots();
}

void MenuSavesList::PreDisplay(int32_t slot, int32_t /*languageNumber*/, bool /*isActive*/) {
    if (slot == 0) {
        Refresh();
        ShowSlots();
    }
}

void MenuSavesList::ShowSlots() {
    for (size_t i = 0; i < uiSlots.size(); ++i) {
        UISlot& ui = uiSlots[i];
        // Slots past numSlots get a null entry and are hidden. With 5 UI slots and 3 entries,
        // slots 3 and 4 are hidden.
        const Entry* entry =
            static_cast<int32_t>(i) < numSlots ? GetEntry(static_cast<int32_t>(i)) : nullptr;
        if (entry == nullptr) {
            ui.HideUIElement(uiHideStyle);
            continue;
        }
        ui.ShowUIElement(uiHideStyle);
        // The text is set even for ScreenshotOnly, to an empty string, so that no earlier label
        // stays on the slot.
        ui.SetText(displayType == SaveDisplayType::ScreenshotOnly ? std::string() : entry->label);
        Engine::RawImage* picture = ui.uiRawImage.Get();
        if (picture == nullptr) {
            continue;
        }
        const bool showsPicture = displayType != SaveDisplayType::LabelOnly;
        picture->SetEnabled(showsPicture);
        if (!showsPicture) {
            continue;
        }
        // A save without a screenshot shows the blank texture, from the content folder.
        const Engine::UiTextureId shot = i < screenshots_.size()
                                             ? screenshots_[i].For(entry->screenshotFilename)
                                             : Engine::kUiWhiteTexture;
        // The white texture serves as the sign for "no screenshot". The texture name is emptied
        // when there is one, so that an earlier blankSlotTexture does not stay set beside the new
        // ID.
        picture->texture = shot == Engine::kUiWhiteTexture ? blankSlotTexture : std::string();
        picture->textureId = shot;
    }
}

Engine::RectTransform* MenuSavesList::GetRectTransform(int32_t slot) const {
    return UISlot::RectOf(uiSlots, slot);
}

void MenuSavesList::HideAllUiSlots() {
    UISlot::HideAll(uiSlots);
}

// ---- Clicks ----

bool MenuSavesList::ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) {
    const StateHandler* handler = KickStarter::stateHandler();
    if (handler != nullptr && handler->IsInCutscene()) {
        return false;
    }
    SaveSystem* saves = KickStarter::saveSystem();
    const Entry* entry = GetEntry(slot);
    if (saves == nullptr || entry == nullptr) {
        return false;
    }
    eventSlot = slot;
    // Drops handlers left from an earlier click, so that its outcome cannot be taken for this
    // one's.
    ClearHandlers();
    // A copy, because a Refresh during the save or load would rebuild entries_ and leave `entry`
    // dangling.
    const Entry chosen = *entry;
    switch (saveListType) {
        case Vela_SaveListType::Save: {
            if (!autoHandle) {
                // For the "new save" entry this passes -1, as no ID has been given yet.
                RunListFor(chosen.saveID);
                break;
            }
            const PlayerMenus* menus = KickStarter::playerMenus();
            if (menus != nullptr && menus->IsSavingLocked(nullptr, true)) {
                // A locked save starts nothing, but the click still reaches
                // MenuElement::ProcessClick below.
                break;
            }
            // The handlers and pendingSaveID_ are set before the save starts, so that an outcome
            // raised during the call itself is still caught.
            Subscribe(true);
            pendingSaveID_ = chosen.saveID;
            const bool started =
                chosen.isNewSave ? saves->SaveNewGame() : saves->SaveGame(chosen.saveID);
            if (!started) {
                // Without this the handlers would stay on, and the next save made elsewhere would
                // run this list's actions and close its menu.
                ClearHandlers();
            }
            break;
        }
        case Vela_SaveListType::Load:
            if (chosen.isEmpty) {
                break;
            }
            if (!autoHandle) {
                RunListFor(chosen.saveID);
                break;
            }
            Subscribe(false);
            pendingSaveID_ = chosen.saveID;
            if (!saves->LoadGame(chosen.saveID)) {
                ClearHandlers();
            }
            break;
        case Vela_SaveListType::Import:
            VelaDebug::LogWarning("The saves list " + title +
                                  " cannot import: this build reads no other game's saves.");
            break;
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

void MenuSavesList::RunListFor(int32_t saveID) {
    if (ActionListAsset* list = actionListOnSave.Get()) {
        AdvGame::RunActionListAsset(list, parameterID, saveID);
    }
}

void MenuSavesList::Subscribe(bool forSaving) {
    // The handlers hold a Ref and test it at each call, in place of a bare `this`, so a null one
    // makes them do nothing.
    Engine::Ref<MenuSavesList> self = this;
    auto done = [self](bool succeeded, int32_t saveID) {
        if (MenuSavesList* list = self.Get()) {
            list->OnComplete(saveID, succeeded);
        }
    };
    if (forSaving) {
        onDone_ = EventManager::OnFinishSaving.Add(
            [done](SaveFile* file) { done(true, file != nullptr ? file->saveID : -1); });
        onFail_ = EventManager::OnFailSaving.Add([done](int32_t id) { done(false, id); });
    } else {
        // The event for a finished load carries no ID, so -1 is passed and OnComplete falls back
        // on pendingSaveID_.
        onDone_ = EventManager::OnFinishLoading.Add([done] { done(true, -1); });
        onFail_ = EventManager::OnFailLoading.Add([done](int32_t id) { done(false, id); });
    }
}

void MenuSavesList::ClearHandlers() {
    onDone_.Reset();
    onFail_.Reset();
}

void MenuSavesList::OnComplete(int32_t saveID, bool succeeded) {
    ClearHandlers();
    // Read before pendingSaveID_ is reset. For a click on save 3, an outcome without an ID arrives
    // as -1 and becomes 3; a new save has -1 pending too, so its ID comes from the saved file.
    const int32_t id = saveID >= 0 ? saveID : pendingSaveID_;
    pendingSaveID_ = -1;
    // After a failure the menu stays open and no list runs; the handlers are already gone, so the
    // player's next click starts afresh.
    if (!succeeded) {
        return;
    }
    // After a save the list runs its list for the new save; after a load the game moves on.
    if (saveListType == Vela_SaveListType::Save) {
        RunListFor(id);
    }
    if (Menu* menu = ParentMenu()) {
        menu->TurnOff();
    }
}

}  // namespace Vela
