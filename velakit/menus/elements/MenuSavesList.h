#pragma once
// A menu element that lists save games in slots, each with its label and screenshot, and saves
// into or loads from the slot tapped.
//
// Every shown slot stands for one save ID: the listed save it shows, the free ID it offers
// (`allowEmptySlots`), the one fixed option, or a new save. A tap saves into or loads exactly
// that ID, so the autosave (ID 0) is written only from the slot that shows it.

#include <cstdint>
#include <string>
#include <vector>

#include "velakit/core/Event.h"
#include "velakit/menus/MenuElement.h"
#include "velakit/menus/elements/ElementEnums.h"
#include "velakit/menus/elements/UISlot.h"
#include "velakit/menus/elements/detail/SlotTexture.h"

namespace Vela {

class ActionListAsset;
class SaveFile;

class MenuSavesList : public MenuElement {
public:
    /// What one slot stands for.
    struct Entry {
        int32_t saveID = -1;
        std::string label;
        /// The screenshot file beside the save (empty: none).
        std::string screenshotFilename;
        /// Tapping it makes a new save with a fresh ID.
        bool isNewSave = false;
        /// No save has this ID yet.
        bool isEmpty = false;
    };

    MenuSavesList();

    std::vector<UISlot> uiSlots;
    UIPointerState uiPointerState = UIPointerState::PointerClick;
    Vela_SaveListType saveListType = Vela_SaveListType::Save;
    int32_t maxSlots = 5;
    Engine::Ref<ActionListAsset> actionListOnSave;
    SaveDisplayType displayType = SaveDisplayType::LabelOnly;
    std::string blankSlotTexture;
    bool allowEmptySlots = false;
    bool fixedOption = false;
    int32_t optionToShow = 1;
    /// The integer parameter of `actionListOnSave` that gets the save ID (-1: none).
    int32_t parameterID = -1;
    std::string newSaveText = "New save";
    std::string emptySlotText;
    bool showNewSaveOption = true;
    bool autoHandle = true;
    UIHideStyle uiHideStyle = UIHideStyle::DisableObject;
    LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent;

    /// The slot last tapped (run time).
    int32_t eventSlot = -1;

    /// Rebuilds the entries from the save system's list.
    const std::vector<Entry>& GetEntries();
    /// The entry a slot shows, or none past the list.
    const Entry* GetEntry(int32_t slot) const;

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    bool ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) override;
    bool HoldsSavesList() const override { return true; }
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    void OnMenuTurnOn(Menu& menu) override;
    std::string GetLabel(int32_t slot, int32_t languageNumber) const override;
    Engine::RectTransform* GetRectTransform(int32_t slot) const override;
    void HideAllUiSlots() override;
    int32_t MaxSlotsForOffset() const override;
    void Shift(Vela_ShiftInventory shiftType, int32_t amount) override;
    bool CanBeShifted(Vela_ShiftInventory shiftType) const override;
    void RecalculateSize(MenuSource source) override;

private:
    void Refresh();
    void ShowSlots();
    void RunListFor(int32_t saveID);
    void Subscribe(bool forSaving);
    void ClearHandlers();
    void OnComplete(int32_t saveID, bool succeeded);

    std::vector<Entry> entries_;
    std::vector<detail::SlotTexture> screenshots_;
    int32_t pendingSaveID_ = -1;
    EventSubscription onDone_;
    EventSubscription onFail_;
};

}  // namespace Vela
