#pragma once
// One menu: an ordered list of elements, the rule by which it turns itself on and off, its
// transition and, for UI menus, the canvas that draws it.
//
// The menu manager holds the authored definitions; PlayerMenus makes the run-time copies
// (`Engine::CloneAsset`) that every call here works on, so the authored data never changes.
// A menu is off, fading in, on, fading out, or locked; `TurnOn`, `TurnOff` and `ForceOff` move
// between them, and transitions run on real time, so menus fade while the game is paused.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "velakit/core/GameState.h"
#include "velakit/inventory/InvInstance.h"
#include "velakit/menus/MenuElement.h"
#include "velakit/menus/MenuEnums.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class ObjectTemplate;
class RectTransform;
class UiAnimator;
}  // namespace Engine

namespace Vela {

class ActionListAsset;
class Hotspot;
class Speech;

class Menu : public Engine::Object {
public:
    Menu();
    /// Menus are copied through their field declaration (`Engine::CloneAsset`), which copies the
    /// elements too; a member-wise copy would share nothing sensible.
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    ~Menu() override;

    // Authored fields, in their documented order --------------------------------------------
    MenuSource menuSource = MenuSource::Velakit;
    /// UiPrefab: the canvas template instantiated when first needed.
    Engine::Ref<Engine::ObjectTemplate> canvas;
    /// UiInScene: constant ID of the scene canvas's object.
    int32_t canvasID = 0;
    /// Constant ID of the rectangle that bounds the menu on its canvas (0: the canvas's own).
    int32_t rectTransformID = 0;
    UITransition uiTransitionType = UITransition::None;
    UIPositionType uiPositionType = UIPositionType::Manual;
    /// Backing field of IsLocked; set it through SetLocked.
    bool _isLocked = false;
    /// Unique within the menu manager; set it through SetID so IDString follows.
    int32_t id = 0;
    std::string title;
    Engine::Vector2 manualSize{0.0f, 0.0f};
    Vela_PositionType positionType = Vela_PositionType::Centred;
    Engine::Vector2 manualPosition{50.0f, 50.0f};
    bool positionSmoothing = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    std::string toggleKey;
    bool ignoreMouseClicks = false;
    bool pauseWhenEnabled = false;
    bool showWhenPaused = false;
    bool canClickInCutscene = false;
    bool enabledOnStart = false;
    Engine::Ref<ActionListAsset> actionListOnTurnOn;
    Engine::Ref<ActionListAsset> actionListOnTurnOff;
    bool updateWhenFadeOut = true;
    bool hideDuringSaveScreenshots = true;
    bool fitWithinScreen = true;
    std::string backgroundTexture;
    AppearType appearType = AppearType::Manual;
    SpeechMenuType speechMenuType = SpeechMenuType::All;
    SpeechMenuLimit speechMenuLimit = SpeechMenuLimit::All;
    std::string limitToCharacters;
    bool forceSubtitles = false;
    bool moveWithCharacter = true;
    bool autoSelectFirstVisibleElement = false;
    std::string firstSelectedElement;
    std::vector<std::unique_ptr<MenuElement>> elements;
    float spacing = 0.0f;
    Vela_SizeType sizeType = Vela_SizeType::Automatic;
    bool autoSizeEveryFrame = false;
    MenuOrientation orientation = MenuOrientation::Vertical;
    MenuTransition transitionType = MenuTransition::None;
    PanDirection panDirection = PanDirection::Up;
    PanMovement panMovement = PanMovement::Linear;
    Engine::AnimationCurve timeCurve;
    float panDistance = 0.5f;
    /// Duration of a transition in seconds; 0 is instant.
    float fadeSpeed = 0.0f;
    TextAnchor zoomAnchor = TextAnchor::MiddleCenter;
    bool zoomElements = false;
    bool oneMenuPerSpeech = false;
    SpeechProximityLimit speechProximityLimit = SpeechProximityLimit::NoLimit;
    float speechProximityDistance = 0.0f;
    /// A registered custom menu's canvas is destroyed when it turns off.
    bool deleteUIWhenTurnOff = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    // Identity ---------------------------------------------------------------------------------
    void SetID(int32_t newID);
    /// `id` as decimal text, the key in save texts.
    const std::string& IDString() const;
    bool IsLocked() const { return _isLocked; }
    /// Locking a menu that is on first turns it off with a fade.
    void SetLocked(bool locked);

    // State changes ----------------------------------------------------------------------------
    /// True when the menu was turned on (or is already on from a fade-in). A locked menu
    /// returns false and stays off, so callers never wait on a menu that will not show.
    bool TurnOn(bool doFade = true);
    /// False for a locked menu or one that is not enabled.
    bool TurnOff(bool doFade = true);
    /// At once, ignoring the lock; the turn-off list runs unless `ignoreActionList`.
    void ForceOff(bool ignoreActionList = false);

    // States -----------------------------------------------------------------------------------
    bool IsOn() const;
    bool IsOff() const;
    bool IsEnabled() const;
    bool IsVisible() const;
    bool IsFadingIn() const;
    bool IsFadingOut() const;
    bool IsFading() const { return isFading_; }
    bool HasTransition() const;
    bool CanPause() const;
    bool IsBlocking() const;
    bool IsManualControlled() const;
    bool IsClickable() const;
    bool ShouldTurnOffWhenLoading() const;
    bool IsUi() const { return menuSource != MenuSource::Velakit; }
    GameState GetGameStateWhenTurnedOn() const { return gameStateWhenTurnedOn_; }
    /// 0 = fully hidden, 1 = fully shown.
    float TransitionProgress() const { return transitionProgress_; }
    /// The hidden amount (1 = hidden, 0 = shown) of the current progress, by `panMovement`.
    float GetFadeProgress() const;

    // Per frame (PlayerMenus) ------------------------------------------------------------------
    /// Advances a running transition by the real time.
    void HandleTransition();
    /// Shows the current progress: canvas alpha, animator state, pan offset or zoom.
    void UpdateTransition();
    void SetAnimState();

    // Set-up -----------------------------------------------------------------------------------
    /// Progress 0, canvas hidden, off without a fade; every element's Initialise.
    void Initalise();
    /// A Manual menu with `enabledOnStart` that is not locked turns on at once.
    void EnableOnStart();
    void AfterSceneChange();
    /// Applies the pause rule of the menu's turn-on to the game.
    void ChangeGameState();

    // UI canvas --------------------------------------------------------------------------------
    /// Instantiates (UiPrefab) or finds (UiInScene) the live canvas and links every element's
    /// UI controls to it.
    void LoadUI(bool addEventListeners);
    void EnableUI();
    void DisableUI();
    void MakeUIInteractive();
    void MakeUINonInteractive();
    /// The live canvas, or none.
    Engine::Canvas* RuntimeCanvas() const;
    /// The rectangle that bounds the menu on its canvas, or none.
    Engine::RectTransform* RectTransform() const;
    /// Destroys an instantiated (UiPrefab) canvas; a scene canvas is only unlinked.
    void DestroyRuntimeCanvas();

    // Elements ---------------------------------------------------------------------------------
    /// Rebuilds the visible elements and their sizes.
    void Recalculate();
    void ResetVisibleElements();
    /// The visible elements, in order (rebuilt by Recalculate and ResetVisibleElements).
    const std::vector<Engine::Ref<MenuElement>>& VisibleElements() const { return visible_; }
    /// The first element titled `elementName`, or none.
    MenuElement* GetElementWithName(std::string_view elementName) const;
    /// The element with that ID, or none.
    MenuElement* GetElementWithID(int32_t elementID) const;
    /// Selects an element's slot for keyboard control (none: clears the selection).
    void Select(std::string_view elementName, int32_t slotIndex);
    void Select(MenuElement* element, int32_t slotIndex);
    MenuElement* SelectedElement() const { return selectedElement_.Get(); }
    int32_t SelectedSlot() const { return selectedSlot_; }

    // Position and subjects --------------------------------------------------------------------
    /// Whether a screen point (pixels, origin bottom-left) is inside the menu.
    bool IsPointInside(Engine::Vector2 screenPoint) const;
    /// Moves the menu per its position type (forced: no smoothing).
    void UpdatePosition(bool force);
    /// Puts a UI menu's rectangle centred on a screen point (pixels, origin bottom-left).
    void SetCentre(Engine::Vector2 screenPoint);
    /// What an interaction menu was opened for.
    void SetHotspot(Hotspot* hotspot, const InvInstancePtr& invInstance);
    Hotspot* TargetHotspot() const;
    const InvInstancePtr& TargetInvInstance() const { return forInvInstance_; }
    /// Passes the line a subtitles menu shows to its elements.
    void SetSpeech(Speech* speech);
    void ClearSpeechText();

    /// Menus made for one speech line, and registered custom menus.
    bool isDuplicate = false;
    bool isCustom = false;
    /// Temporarily hidden for a save screenshot.
    bool isDisabledForScreenshot = false;

private:
    friend class PlayerMenus;
    void EndTransitionOff();
    void RunTurnOnList();
    void RunTurnOffList();
    void UpdatePauseRecord() const;
    /// Where the position type puts the menu now (screen pixels); false: where it stands.
    bool PositionTarget(bool force, Engine::Vector2& out) const;
    static bool WorldToScreen(const Engine::Vector3& world, Engine::Vector2& out);

    Engine::Ref<Engine::Canvas> runtimeCanvas_;
    Engine::Ref<Engine::RectTransform> rectTransform_;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    Engine::Ref<Engine::UiAnimator> canvasAnimator_;
    /// The canvas object was made from `canvas` (and is destroyed with the menu copy).
    bool ownsCanvas_ = false;
    std::vector<Engine::Ref<MenuElement>> visible_;
    Engine::Ref<MenuElement> selectedElement_;
    int32_t selectedSlot_ = 0;
    Engine::Ref<Hotspot> forHotspot_;
    InvInstancePtr forInvInstance_;
    float transitionProgress_ = 0.0f;
    double fadeStartTime_ = 0.0;
    bool isFading_ = false;
    FadeType fadeType_ = FadeType::fadeIn;
    bool isEnabled_ = false;
    GameState gameStateWhenTurnedOn_ = GameState::Normal;
    Engine::Vector2 panOffset_{};
    float zoomAmount_ = 1.0f;
    Engine::Vector2 defaultRectPosition_{};
    bool hasDefaultRectPosition_ = false;
    mutable std::string idString_;
    mutable int32_t idStringOf_ = 0;
};

}  // namespace Vela
