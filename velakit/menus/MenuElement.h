#pragma once
// The base of every menu element kind (buttons, labels, inventory boxes ...).
//
// An element belongs to one menu's run-time copy: it is cloned from the authored menu with it
// (`Engine::CloneAsset`), so run-time changes never reach the authored data. The menu drives it:
// `Initialise` once after the copy is made, `LinkUi` when the menu's UI canvas is found or made,
// `OnMenuTurnOn` every time the menu turns on, `PreDisplay` every frame the menu is enabled (once
// per slot), and `ProcessClick` / `ProcessContinuousClick` from the click pass. Kinds override
// what they need; the defaults here are what an element without that behaviour does.
//
// UI controls are found on the menu's live canvas by their constant ID (`linkedUiID`, see
// `FindUiControl`); the connections made by `ConnectUiClick` are kept by the element and
// dropped when it relinks or goes away, so no UI event outlives the element or its canvas.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "velakit/core/Subjects.h"
#include "velakit/input/InputEnums.h"
#include "velakit/menus/MenuEnums.h"

namespace Engine {
class Button;
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Vela {

class Menu;

class MenuElement : public Engine::Object {
public:
    MenuElement();
    /// A copy is a new element: the authored fields and layout come along, the links to a menu
    /// and its UI controls do not.
    MenuElement(const MenuElement& other) = default;
    MenuElement& operator=(const MenuElement& other) = default;
    ~MenuElement() override;

    // Authored fields, in their documented order --------------------------------------------
    /// Unique within its menu; the key of the menu save texts.
    int32_t ID = 0;
    /// The name by which the element is looked up ("SaveButton", ...).
    std::string title;
    Engine::Vector2 slotSize{};
    Vela_SizeType sizeType = Vela_SizeType::Automatic;
    Vela_PositionType2 positionType = Vela_PositionType2::Aligned;
    float slotSpacing = 0.0f;
    /// Speech-line ID of the label, for translation (-1: none).
    int32_t lineID = -1;
    /// An input button that clicks the element.
    std::string alternativeInputButton;
    std::string font;
    float fontScaleFactor = 60.0f;
    Engine::Color fontColor = Engine::Color::White();
    Engine::Color fontHighlightColor = Engine::Color::White();
    /// Backing field of IsVisible; set it through SetVisible so the show/hide events run.
    bool isVisible = true;
    bool isClickable = true;
    ElementOrientation orientation = ElementOrientation::Vertical;
    int32_t gridWidth = 3;
    /// Texture paths (framework-drawn menus).
    std::string backgroundTexture;
    bool singleSlotBackgrounds = false;
    std::string highlightTexture;
    /// Sound file paths, played through the scene settings' default sound.
    std::string hoverSound;
    std::string clickSound;
    bool changeCursor = false;
    int32_t cursorID = 0;
    /// Constant ID of the UI control that draws the element on a UI canvas (0: none).
    int32_t linkedUiID = 0;
    /// Index of the first item shown in slot 0 (scrolling kinds).
    int32_t offset = 0;
    Engine::Vector2 dragOffset{};
    float maxAutoWidthFactor = 0.25f;

    // Run-time state ---------------------------------------------------------------------------
    Engine::Rect relativeRect{};
    Engine::Vector2 relativePosition{};
    /// The current number of slots.
    int32_t numSlots = 1;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// `ID` as decimal text, the key in save texts; follows changes of `ID`.
    const std::string& IDString() const;
    /// The menu the element belongs to, or none before it is initialised.
    Menu* ParentMenu() const;

    bool IsVisible() const { return isVisible; }
    /// Stores a new value and raises OnMenuElementShow / OnMenuElementHide; the same value does
    /// nothing. The menu is not recalculated: callers that change visibility do that.
    virtual void SetVisible(bool visible);

    // The operations the menu calls, in slot order ----------------------------------------------
    /// Sets the kind's defaults (called by the constructor of a new, unauthored element).
    virtual void Declare() {}
    /// A run-time copy of this element; the default clones the authored fields.
    virtual std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreUI) const;
    /// Once, after the menu's run-time copy is made. The base records the parent menu.
    virtual void Initialise(Menu& menu);
    /// Finds and connects the element's UI controls on `canvas` (none: a menu without a canvas,
    /// which unlinks). With `addEventListeners` the controls' click events reach ProcessClickUi.
    /// The base drops the connections of the previous link.
    virtual void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners);
    /// A click from a UI control: through the menu system's click rules to ProcessClick.
    virtual void ProcessClickUi(Menu& menu, int32_t slot, MouseState mouseState);
    /// Handles a click on a slot. The base plays `clickSound`, raises OnMenuElementClick and
    /// returns true; kinds call it after their own work.
    virtual bool ProcessClick(Menu& menu, int32_t slot, MouseState mouseState);
    /// Every frame the pointer is held on the menu.
    virtual void ProcessContinuousClick(Menu& /*menu*/, MouseState /*mouseState*/) {}
    /// The UI object to select for keyboard control of a slot, or none.
    virtual Engine::SceneObject* GetObjectToSelect(int32_t slot) const;
    /// The UI rectangle of a slot, or none (framework-drawn, or not linked).
    virtual Engine::RectTransform* GetRectTransform(int32_t slot) const;
    virtual void SetSpeech(Speech* /*speech*/) {}
    virtual void ClearSpeech() {}
    /// The text a slot shows in a language (0: the authored language).
    virtual std::string GetLabel(int32_t /*slot*/, int32_t /*languageNumber*/) const { return {}; }
    virtual bool IsSelectedByEventSystem(int32_t /*slot*/) const { return false; }
    /// Whether the element refers to the scene object or constant ID (for saving checks).
    virtual bool ReferencesObjectOrID(const Engine::SceneObject* /*object*/, int32_t /*id*/) const {
        return false;
    }
    virtual void HideAllUiSlots() {}
    /// The hotspot label to show while the slot is under the pointer (empty: none).
    virtual std::string GetHotspotLabelOverride(int32_t /*slot*/, int32_t /*languageNumber*/) {
        return {};
    }
    /// Brings the slot's contents up to date; every frame for every slot of an enabled menu.
    virtual void PreDisplay(int32_t /*slot*/, int32_t /*languageNumber*/, bool /*isActive*/) {}
    /// Draws a slot of a framework-drawn menu (UI menus draw through their canvas).
    virtual void Display(int32_t /*slot*/, float /*zoom*/, bool /*isActive*/) {}
    virtual void DrawOutline(bool /*isSelected*/, Menu& /*menu*/) {}
    /// The number of items a scrolling kind can show through its offset.
    virtual int32_t MaxSlotsForOffset() const { return 0; }
    /// Scrolls by `amount` (scrolling kinds; the base does nothing).
    virtual void Shift(Vela_ShiftInventory /*shiftType*/, int32_t /*amount*/) {}
    virtual bool CanBeShifted(Vela_ShiftInventory /*shiftType*/) const { return true; }
    /// Recomputes `numSlots` and the slot sizes for the menu's source. The base keeps one slot.
    virtual void RecalculateSize(MenuSource source);
    virtual void SetUiInteractableState(bool /*state*/) {}
    /// Sound path to play when the pointer comes onto a slot (empty: none).
    virtual std::string GetHoverSound(int32_t /*slot*/) const { return hoverSound; }
    /// Every time the menu turns on. The base records the parent menu.
    virtual void OnMenuTurnOn(Menu& menu);
    /// Whether the element is a saves list (a menu holding one is turned off by a load).
    virtual bool HoldsSavesList() const { return false; }
    /// Whether a slot takes clicks now; the base: the element is clickable.
    virtual bool SlotIsInteractive(int32_t /*slot*/) const { return isClickable; }

    // Save texts -------------------------------------------------------------------------------
    /// Whether the element keeps state of its own in the menus' save texts (journals: their
    /// pages). Such an element writes it with SaveText and reads it back with LoadSaveText.
    virtual bool HasSaveText() const { return false; }
    /// The element's own state; it must not contain '|' (the separator between entries).
    virtual std::string SaveText() const { return {}; }
    /// Restores what SaveText gave; false (nothing changed) for text it cannot read.
    virtual bool LoadSaveText(std::string_view /*text*/) { return true; }

    // Helpers for the kinds ---------------------------------------------------------------------
    /// Scrolling by whole items: `ShiftPrevious` moves `offset` back by `amount` (not below 0),
    /// `ShiftNext` forward, no further than `arraySize - maxSlots`. A changed offset raises
    /// OnMenuElementShift and makes the parent menu rebuild its visible elements.
    void ShiftOffset(Vela_ShiftInventory shiftType, int32_t maxSlots, int32_t arraySize,
                     int32_t amount);
    /// Plays a sound path through the scene settings' default sound (empty: nothing).
    static void PlaySound(const std::string& sound);
    /// The T on the object with constant ID `constantId` under `canvas`'s object (the canvas's
    /// own object included); none for 0, no canvas or no match.
    template <class T>
    static T* FindUiControl(Engine::Canvas* canvas, int32_t constantId) {
        Engine::SceneObject* object = FindUiObject(canvas, constantId);
        return object != nullptr ? FindOn<T>(*object) : nullptr;
    }
    static Engine::SceneObject* FindUiObject(Engine::Canvas* canvas, int32_t constantId);
    /// Connects a UI button so that `pointerState`'s event clicks `slot`: ProcessClickUi with
    /// SingleClick, or with the frame's mouse state when `liveState` is set. Kept until the next
    /// LinkUi or the element's end.
    void ConnectUiClick(Engine::Button& button, Menu& menu, UIPointerState pointerState,
                        int32_t slot, bool liveState = false);
    /// Drops every connection ConnectUiClick made.
    void DisconnectUi();

private:
    template <class T>
    static T* FindOn(Engine::SceneObject& object) {
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return &object;
        } else {
            return object.template GetComponent<T>();
        }
    }
    /// A UI event that reaches this element: one listener on one of a button's signals.
    struct UiConnection {
        Engine::Ref<Engine::Button> button;
        UIPointerState pointerState = UIPointerState::PointerClick;
        int32_t token = 0;
    };

    /// What ties the element to one menu copy and its canvas; never copied with the element.
    struct Links {
        Links() = default;
        Links(const Links&) {}
        Links& operator=(const Links&) { return *this; }
        Engine::Ref<Menu> parentMenu;
        std::vector<UiConnection> connections;
    };
    Links links_;
    mutable std::string idString_;
    mutable int32_t idStringOf_ = 0;
    mutable bool idStringKnown_ = false;
};

}  // namespace Vela
