#pragma once
// The owner of the run-time menus (component on the persistent engine object).
//
// At the start of the persistent engine object it copies the menu manager's definitions
// (`RebuildMenus`), so menus and their states survive scene changes and run-time changes never
// touch the authored data. The state handler drives it every frame: `CheckForInput`, then
// `UpdateAllMenus` (appear rules, transitions, element contents), or `UpdateLoadingMenus` while
// a scene loads, and the drawing calls in the immediate-mode pass.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "velakit/core/Event.h"
#include "velakit/core/GameState.h"
#include "velakit/input/InputEnums.h"
#include "velakit/inventory/InvInstance.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/MenuSaveTexts.h"

namespace Vela {

class Action;
class Hotspot;
struct MainData;
class MenuElement;
class MenuManager;

class PlayerMenus final : public Engine::Component {
public:
    PlayerMenus();
    ~PlayerMenus() override;

    // The per-frame results of the menu pass, and the manual save lock.
    bool isMouseOverMenu = false;
    bool isMouseOverInteractionMenu = false;
    bool canKeyboardControl = false;
    bool interactionMenuIsOn = false;
    bool interactionMenuPauses = false;
    bool lockSave = false;
    /// 0..1: alpha of the pause background; moves by 0.1 per frame.
    float pauseAlpha = 0.0f;
    /// Texture path drawn full-screen behind pause menus (empty: none).
    std::string pauseTexture;
    /// Set by a caller for one frame to say the pointer is over a menu of its own (tests, and
    /// game code drawing its own UI); cleared by nothing.
    bool mouseOverMenu = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    // Set-up -----------------------------------------------------------------------------------
    /// Start-up of the persistent engine object: builds the run-time menus from the references'
    /// menu manager.
    void OnInitPersistentEngine();
    /// Replaces the run-time copies with fresh copies of the manager's menus (none: no menus).
    void RebuildMenus(const MenuManager* menuManager);
    void RecalculateAll();
    void ShowEnabledOnStartMenus();
    /// After a scene is set up: relinks scene canvases and re-applies the on-start rules.
    void OnInitialiseScene();
    void OnEnterGameState(GameState state);
    void OnExitGameState(GameState state);

    // Per frame (state handler) -----------------------------------------------------------------
    void CheckForInput();
    void UpdateAllMenus();
    void UpdateLoadingMenus();
    void DrawMenus() {}
    void DrawLoadingMenus() {}

    // Lookup -------------------------------------------------------------------------------------
    /// The first run-time menu titled `menuName` (custom menus after the others), or none.
    static Menu* GetMenuWithName(std::string_view menuName);
    static MenuElement* GetElementWithName(std::string_view menuName, std::string_view elementName);
    /// The run-time menus in the manager's order, then (when asked) duplicates and custom menus.
    std::vector<Menu*> GetMenus(bool includeDuplicatesAndCustom = false) const;
    Menu* GetMenuWithCanvas(const Engine::Canvas* canvas) const;
    Menu* GetMenuWithElement(const MenuElement* element) const;
    /// Number of run-time copies of the manager's menus.
    size_t MenuCount() const { return menus_.size(); }

    // Menus together -------------------------------------------------------------------------
    /// Takes every other visible menu off (with a fade where it has one), then turns `menuTo`
    /// on once the menu fading out is gone, or at once when none is.
    void CrossFade(Menu* menuTo);
    /// Called when a menu's fade-out ends: completes the pending crossfade from it.
    void CheckCrossfade(Menu& menu);
    /// Forgets a pending crossfade from or to `menu` (its source was forced off or turned on
    /// again, its target locked), so its target never turns on late.
    void CancelCrossfadeWith(const Menu& menu);
    /// The menu a pending crossfade will turn on, or none.
    Menu* CrossFadeTarget() const { return crossFadeTo_.Get(); }
    void ForceOffAllMenus(bool onlyPausing = false);
    /// Whether a blocking menu other than `excluding` is on (or fading).
    bool ArePauseMenusOn(const Menu* excluding = nullptr) const;
    void UpdatePauseMenusRecord();

    // Clicks -----------------------------------------------------------------------------------
    /// One click on an element's slot, as if the player had made it.
    void SimulateClick(std::string_view menuName, MenuElement* element, int32_t slot = 0);
    void SimulateClick(std::string_view menuName, std::string_view elementName, int32_t slot = 0);
    /// The click rules between a click and the element: a UI control's click (`fromUi`) is a
    /// completed tap and always reaches the element; the frame's mouse state of a framework-drawn
    /// menu follows the release-mode rules.
    void CheckClick(Menu& menu, MenuElement& element, int32_t slot, MouseState mouseState,
                    bool fromUi);

    // Interaction menus and the pointer -------------------------------------------------------
    /// Opens the interaction menus for `hotspot` (or the item), or closes them.
    void SetInteractionMenus(bool turnOn, Hotspot* hotspot, const InvInstancePtr& invInstance);
    void CloseInteractionMenus() { SetInteractionMenus(false, nullptr, nullptr); }
    bool IsInteractionMenuOn() const;
    /// The hotspot the open interaction menus serve, or none.
    Hotspot* InteractionMenuHotspot() const;
    const InvInstancePtr& InteractionMenuItem() const { return interactionMenuItem_; }
    /// Whether the pointer is over a menu or any other UI that takes the pointer, so the game
    /// leaves the tap to it: the finger (or held mouse button), or the hovering mouse.
    bool IsMouseOverMenu() const;
    bool IsMouseOverInventory() const { return isMouseOverInventory_; }
    bool IsMouseOverInteractionMenu() const { return isMouseOverInteractionMenu; }
    /// The label the element under the pointer asks for this frame (empty: none).
    const std::string& HotspotLabelOverride() const { return hotspotLabelOverride_; }

    // Custom menus -----------------------------------------------------------------------------
    /// Takes a script-made menu into the per-frame pass; PlayerMenus owns it from now on.
    Menu* RegisterCustomMenu(std::unique_ptr<Menu> menu, bool deleteWhenTurnOff = false);
    void UnregisterCustomMenu(Menu* menu, bool showError = true);
    void DestroyCustomMenus();

    // Saving -----------------------------------------------------------------------------------
    /// Whether saving is not allowed now, and why (as a warning with `showDebug`).
    bool IsSavingLocked(const Action* actionToIgnore = nullptr, bool showDebug = false) const;
    void SetManualSaveLock(bool state) { lockSave = state; }
    /// Around a save screenshot: hides the menus that ask to be left out of it, then shows them
    /// again as they were.
    void PreScreenshotBackup();
    void PostScreenshotBackup();

    /// The four menu texts of the main record: locks, visibility of manually controlled menus,
    /// element visibility, journal pages (see MenuSaveTexts).
    using SaveTexts = MenuSaveTexts;
    SaveTexts SaveMainTexts() const;
    /// Restores them; unreadable entries are logged and skipped.
    void LoadMainTexts(const SaveTexts& texts);
    /// The same over the main record's fields of those names.
    void SaveMainData(MainData& data) const;
    void LoadMainData(const MainData& data);

    // Text input -------------------------------------------------------------------------------
    void SelectInputBox(MenuElement* input);
    void DeselectInputBox();
    MenuElement* SelectedInputBox() const { return selectedInputBox_.Get(); }
    /// Deselects a text input box that belongs to a menu being turned off.
    void OnTurnOffMenu(const Menu& menu);

    /// Frames on which the loading menus were updated (for checks of the loading pass).
    int32_t loadingMenuUpdates = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateMenu(Menu& menu, bool justPosition, bool updateElements);
    void ApplyAppearRule(Menu& menu);
    void UpdateElements(Menu& menu);
    void CheckClicks(Menu& menu);
    bool PointerPosition(Engine::Vector2& out) const;
    void EndWalk();

    std::vector<std::unique_ptr<Menu>> menus_;
    std::vector<std::unique_ptr<Menu>> customMenus_;
    /// Custom menus unregistered while a pass walked the menus; dropped when it ends.
    std::vector<const Menu*> removedCustomMenus_;
    int32_t walking_ = 0;
    Engine::Ref<Menu> crossFadeTo_;
    Engine::Ref<Menu> crossFadeFrom_;
    Engine::Ref<Hotspot> interactionMenuHotspot_;
    InvInstancePtr interactionMenuItem_;
    bool interactionMenusWanted_ = false;
    Engine::Ref<MenuElement> selectedInputBox_;
    bool areAnyPauseMenusOn_ = false;
    bool foundMouseOverMenu_ = false;
    bool foundMouseOverInteractionMenu_ = false;
    bool foundMouseOverInventory_ = false;
    bool isMouseOverInventory_ = false;
    Engine::Ref<Menu> mouseOverMenu_;
    Engine::Ref<MenuElement> mouseOverElement_;
    int32_t mouseOverSlot_ = -1;
    Engine::Ref<Menu> lastMouseOverMenu_;
    Engine::Ref<MenuElement> lastMouseOverElement_;
    int32_t lastMouseOverSlot_ = -1;
    std::string hotspotLabelOverride_;
    EventSubscription initialiseScene_;
    EventSubscription enterState_;
    EventSubscription exitState_;
};

}  // namespace Vela
