/*
 * Runs the life of one menu: it turns on and off, fades or pans on real time, and owns or borrows
 * the canvas that draws it. Two flags, isEnabled_ and isFading_, plus fadeType_ and
 * transitionProgress_ hold the state; TurnOn, TurnOff and ForceOff set them, and HandleTransition
 * then moves the progress until a fade ends. Each change is passed on to the canvas, the elements,
 * the event manager and PlayerMenus, which keeps crossfades and the pause record. A UI menu needs
 * LoadUI before it can be shown or placed, and TurnOn calls it when no canvas is live.
 */
#include "velakit/menus/Menu.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/NumberText.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAnimator.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/characters/Player.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/menus/MenuSystem.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/save/ConstantID.h"
#include "velakit/scenes/SceneChanger.h"

namespace Vela {

namespace {

// Without a state handler the game counts as Normal, so IsClickable does not apply its cutscene
// limits.
GameState CurrentGameState() {
    const StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? handler->gameState() : GameState::Normal;
}

// A missing scene changer counts as not loading, so fades stay allowed.
bool SceneIsLoading() {
    const SceneChanger* changer = KickStarter::sceneChanger();
    return changer != nullptr && changer->IsLoading();
}

// An empty reference runs nothing, so menus without a turn-on or turn-off list need no test at the
// call.
void RunList(const Engine::Ref<ActionListAsset>& list) {
    if (ActionListAsset* asset = list.Get()) {
        AdvGame::RunActionListAsset(asset);
    }
}

// May be null; callers test the result before raising an event.
EventManager* Events() {
    return KickStarter::eventManager();
}

}  // namespace

Menu::Menu() = default;

// A canvas made from the template goes with the menu, while a scene canvas is just unlinked.
Menu::~Menu() {
    DestroyRuntimeCanvas();
}

// Cloning goes through this list, so an authored field left out here would fall back to its
// default in the run-time copy. Progress, fade flags, selection, canvas references, isCustom and
// isDuplicate are left out on purpose of that rule: a copy starts switched off, with no canvas.
// The lock is listed, so a copy of a locked menu is locked too.
void Menu::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    v.Field("menuSource", menuSource);
    v.Field("canvas", canvas);
    v.Field("canvasID", canvasID);
    v.Field("rectTransformID", rectTransformID);
    v.Field("uiTransitionType", uiTransitionType);
    v.Field("uiPositionType", uiPositionType);
    v.Field("_isLocked", _isLocked);
    v.Field("id", id);
    v.Field("title", title);
    v.Field("manualSize", manualSize);
    v.Field("positionType", positionType);
    v.Field("manualPosition", manualPosition);
    v.Field("positionSmoothing", positionSmoothing);
    v.Field("alignment", alignment);
    v.Field("toggleKey", toggleKey);
    v.Field("ignoreMouseClicks", ignoreMouseClicks);
    v.Field("pauseWhenEnabled", pauseWhenEnabled);
    v.Field("showWhenPaused", showWhenPaused);
    v.Field("canClickInCutscene", canClickInCutscene);
    v.Field("enabledOnStart", enabledOnStart);
    v.Field("actionListOnTurnOn", actionListOnTurnOn);
    v.Field("actionListOnTurnOff", actionListOnTurnOff);
    v.Field("updateWhenFadeOut", updateWhenFadeOut);
    v.Field("hideDuringSaveScreenshots", hideDuringSaveScreenshots);
    v.Field("fitWithinScreen", fitWithinScreen);
    v.Field("backgroundTexture", backgroundTexture);
    v.Field("appearType", appearType);
    v.Field("speechMenuType", speechMenuType);
    v.Field("speechMenuLimit", speechMenuLimit);
    v.Field("limitToCharacters", limitToCharacters);
    v.Field("forceSubtitles", forceSubtitles);
    v.Field("moveWithCharacter", moveWithCharacter);
    v.Field("autoSelectFirstVisibleElement", autoSelectFirstVisibleElement);
    v.Field("firstSelectedElement", firstSelectedElement);
    v.Field("elements", elements);
    v.Field("spacing", spacing);
    v.Field("sizeType", sizeType);
    v.Field("autoSizeEveryFrame", autoSizeEveryFrame);
    v.Field("orientation", orientation);
    v.Field("transitionType", transitionType);
    v.Field("panDirection", panDirection);
    v.Field("panMovement", panMovement);
    v.Field("timeCurve", timeCurve);
    v.Field("panDistance", panDistance);
    v.Field("fadeSpeed", fadeSpeed);
    v.Field("zoomAnchor", zoomAnchor);
    v.Field("zoomElements", zoomElements);
    v.Field("oneMenuPerSpeech", oneMenuPerSpeech);
    v.Field("speechProximityLimit", speechProximityLimit);
    v.Field("speechProximityDistance", speechProximityDistance);
    v.Field("deleteUIWhenTurnOff", deleteUIWhenTurnOff);
}

// Identity -------------------------------------------------------------------------------------

void Menu::SetID(int32_t newID) {
    // Refreshes the cached text together with the number, so the next IDString call has nothing to
    // rebuild.
    id = newID;
    idString_ = Engine::NumberText::FormatInt(id);
    idStringOf_ = id;
}

// The cache is rebuilt when it was made for another id or is still empty. The empty test matters
// for id 0: idStringOf_ also starts at 0, so comparing numbers alone would return an empty text
// instead of "0". The returned reference is to the cache, whose content changes when the id does.
const std::string& Menu::IDString() const {
    // `id` is a plain authored field: a loaded or cloned menu sets it without SetID.
    if (idStringOf_ != id || idString_.empty()) {
        idString_ = Engine::NumberText::FormatInt(id);
        idStringOf_ = id;
    }
    return idString_;
}

// The turn-off has to come before the flag is set, since TurnOff refuses a locked menu that is not
// already fading out. A menu already fading out is left to finish. Without a transition the
// turn-off is instant.
void Menu::SetLocked(bool locked) {
    // Off first, while the menu still counts as unlocked: a menu fading in counts as enabled,
    // so it fades out from where it stands rather than finishing its fade-in while locked.
    if (locked && !_isLocked && IsEnabled() && !IsFadingOut()) {
        TurnOff(true);
    }
    _isLocked = locked;
    if (locked) {
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            menus->CancelCrossfadeWith(*this);
        }
    }
}

// States ----------------------------------------------------------------------------------------

bool Menu::IsOn() const {
    // A menu in the middle of a fade is neither on nor off: with isEnabled_ and isFading_ both set
    // and no lock, IsOn and IsOff both return false.
    return !_isLocked && isEnabled_ && !isFading_;
}

bool Menu::IsOff() const {
    // A locked menu counts as off even while its last fade-out still runs, when IsEnabled is still
    // true for it.
    return _isLocked || !isEnabled_;
}

bool Menu::IsEnabled() const {
    // The exception for a fade-out lets a menu that was locked while showing remain enabled until
    // it has faded away.
    return isEnabled_ && (!_isLocked || IsFadingOut());
}

bool Menu::IsVisible() const {
    return transitionProgress_ >= 1.0f && isEnabled_;
}

bool Menu::IsFadingIn() const {
    return isFading_ && fadeType_ == FadeType::fadeIn;
}

bool Menu::IsFadingOut() const {
    return isFading_ && fadeType_ == FadeType::fadeOut;
}

// The kind of transition is read from uiTransitionType for canvas menus and from transitionType
// for the others. A duration of 0 or less means none, whatever type is chosen, and TurnOn and
// TurnOff then drop the fade.
bool Menu::HasTransition() const {
    if (fadeSpeed <= 0.0f) {
        return false;
    }
    return IsUi() ? uiTransitionType != UITransition::None : transitionType != MenuTransition::None;
}

// Appear types outside this list can't pause the game even with pauseWhenEnabled set; a
// DuringConversation menu, for example, never blocks through IsBlocking.
bool Menu::CanPause() const {
    switch (appearType) {
        case AppearType::Manual:
        case AppearType::MouseOver:
        case AppearType::OnInputKey:
        case AppearType::OnInteraction:
        case AppearType::OnContainer:
        case AppearType::OnViewDocument:
            return true;
        default:
            return false;
    }
}

bool Menu::IsBlocking() const {
    return pauseWhenEnabled && CanPause();
}

// Narrower than CanPause: MouseOver and OnInteraction menus may pause the game but are not counted
// as manually controlled.
bool Menu::IsManualControlled() const {
    switch (appearType) {
        case AppearType::Manual:
        case AppearType::OnInputKey:
        case AppearType::OnContainer:
        case AppearType::OnViewDocument:
            return true;
        default:
            return false;
    }
}

// The tests run from strongest to weakest: ignoreMouseClicks always wins, then outside a cutscene
// the menu is clickable. In a cutscene it needs canClickInCutscene and one of the listed appear
// types, so an OnInputKey menu with that option set still takes no clicks there.
bool Menu::IsClickable() const {
    if (ignoreMouseClicks) {
        return false;
    }
    if (CurrentGameState() != GameState::Cutscene) {
        return true;
    }
    if (!canClickInCutscene) {
        return false;
    }
    switch (appearType) {
        case AppearType::Manual:
        case AppearType::DuringConversation:
        case AppearType::WhenSpeechPlays:
        case AppearType::DuringCutscene:
        case AppearType::ExceptWhenPaused:
            return true;
        default:
            return false;
    }
}

// True for a manually controlled menu with at least one element that holds a list of saves; a menu
// without elements gives false.
bool Menu::ShouldTurnOffWhenLoading() const {
    if (!IsManualControlled()) {
        return false;
    }
    return std::any_of(elements.begin(), elements.end(), [](const auto& element) {
        return element != nullptr && element->HoldsSavesList();
    });
}

// Turns the shown progress into the hidden amount. At progress 0.5, Linear gives 0.5 and Smooth
// gives 0.25, so a Smooth menu comes in fast and settles slowly. The progress is clamped first
// because HandleTransition can be handed a time past the end of the fade.
float Menu::GetFadeProgress() const {
    const float p = std::clamp(transitionProgress_, 0.0f, 1.0f);
    switch (panMovement) {
        case PanMovement::Linear:
            return 1.0f - p;
        case PanMovement::Smooth:
            return (1.0f - p) * (1.0f - p);
        case PanMovement::CustomCurve: {
            // A curve without keys has no first key to start from, so it is treated as Linear.
            if (timeCurve.keys.empty()) {
                return 1.0f - p;
            }
            // The curve runs from its first key to its last, wherever those lie in time.
            const float first = timeCurve.FirstKey().time;
            // The curve gives the shown amount, hence the subtraction. With keys from time 2 to
            // time 4 and progress 0.25, it is read at 2.5.
            return 1.0f - timeCurve.Evaluate(first + timeCurve.Length() * p);
        }
    }
    return 1.0f - p;
}

// State changes --------------------------------------------------------------------------------

bool Menu::TurnOn(bool doFade) {
    if (_isLocked) {
        return false;
    }
    if (IsOn()) {
        return false;
    }
    // The canvas is loaded on first use, and again after DisableUI has destroyed it. It must exist
    // before UpdatePosition, which needs the menu's rectangle.
    if (IsUi() && runtimeCanvas_ == nullptr) {
        LoadUI(true);
    }
    // Recorded before the turn-on list or an event handler can change the game state.
    gameStateWhenTurnedOn_ = CurrentGameState();
    UpdatePosition(true);
    if (!HasTransition()) {
        doFade = false;
    }

    PlayerMenus* menus = KickStarter::playerMenus();
    // False for a menu still fading in, so its list, its event and the elements' OnMenuTurnOn
    // don't run a second time.
    const bool wasOff = !isEnabled_ || IsFadingOut();
    if (wasOff) {
        // Turning on again the menu a crossfade is fading out ends that crossfade: the target
        // would otherwise turn on over this menu once it is gone.
        if (menus != nullptr) {
            menus->CancelCrossfadeWith(*this);
        }
        // Each opening starts without a selected element, whatever was selected last time.
        selectedElement_.Reset();
        if (uiPositionType == UIPositionType::AppearAtCursorAndFreeze ||
            positionType == Vela_PositionType::AppearAtCursorAndFreeze) {
            UpdatePosition(true);
        }
        if (MenuSystem* system = KickStarter::menuSystem()) {
            system->OnMenuEnable(*this);
        }
        // The elements are told first and measured afterwards, so Recalculate sees any visibility
        // or size they change in OnMenuTurnOn.
        for (const auto& element : elements) {
            if (element != nullptr) {
                element->OnMenuTurnOn(*this);
            }
        }
        ChangeGameState();
        Recalculate();
        for (const auto& element : elements) {
            if (element != nullptr && runtimeCanvas_ != nullptr) {
                element->LinkUi(*this, runtimeCanvas_.Get(), true);
            }
        }
        // Set before the list, EnableUI and the event, so code that they reach finds the menu
        // enabled.
        isEnabled_ = true;
        isFading_ = doFade;
        RunList(actionListOnTurnOn);
        EnableUI();
        UpdatePauseRecord();
        UpdatePosition(true);
        if (EventManager* events = Events()) {
            events->Call_OnMenuTurnOn(this, !doFade);
        }
    }

    if (doFade) {
        fadeType_ = FadeType::fadeIn;
        isFading_ = true;
        // The start is moved back by the progress already made, so a reversed fade doesn't jump.
        // With progress 0.25 and a duration of 2 seconds it lies 0.5 seconds in the past, and the
        // next HandleTransition computes 0.25 again.
        fadeStartTime_ = Engine::Time::RealtimeSinceStartup() - transitionProgress_ * fadeSpeed;
    } else {
        transitionProgress_ = 1.0f;
        isEnabled_ = true;
        isFading_ = false;
        UpdateTransition();
    }
    SetAnimState();
    UpdatePauseRecord();
    return true;
}

// A faded turn-off reports its event and runs its list when the fade begins; the canvas is hidden
// later by EndTransitionOff. Asking for a fade again while one runs changes nothing but still
// returns true. Asking for an instant turn-off during a fade-out ends it and raises the event
// again, now marked instant, but does not rerun the list.
bool Menu::TurnOff(bool doFade) {
    // A locked menu that is still fading out may yet be turned off at once.
    if (!isEnabled_ || (_isLocked && !IsFadingOut())) {
        return false;
    }
    // A fade is dropped when the menu has no transition or while a scene is loading; the menu then
    // goes off in this call.
    doFade = doFade && HasTransition() && !SceneIsLoading();
    // Kept from before the changes below, since the flags it is read from are overwritten there.
    const bool wasFadingOut = IsFadingOut();

    if (!(wasFadingOut && doFade)) {
        if (EventManager* events = Events()) {
            events->Call_OnMenuTurnOff(this, !doFade);
        }
    }
    if (!wasFadingOut || !doFade) {
        if (doFade) {
            fadeType_ = FadeType::fadeOut;
            // The mirror of the turn-on: at progress 0.75 and a duration of 2 seconds the start
            // lies 0.5 seconds back, so the fade-out continues from 0.75.
            fadeStartTime_ =
                Engine::Time::RealtimeSinceStartup() - (1.0f - transitionProgress_) * fadeSpeed;
            isFading_ = true;
            SetAnimState();
        } else {
            // An instant turn-off ends a running fade-out too: the menu is off now.
            transitionProgress_ = 0.0f;
            UpdateTransition();
            isFading_ = false;
            isEnabled_ = false;
            DisableUI();
            ClearSpeechText();
            SetAnimState();
            if (PlayerMenus* menus = KickStarter::playerMenus()) {
                // The menu is fully off here, so a crossfade waiting for it can go on; a faded
                // turn-off reaches the same call in EndTransitionOff.
                menus->CheckCrossfade(*this);
            }
        }
    }
    if (!wasFadingOut) {
        RunList(actionListOnTurnOff);
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            menus->OnTurnOffMenu(*this);
        }
    }
    UpdatePauseRecord();
    return true;
}

// Unlike TurnOff it doesn't ask about the lock and never fades. A menu that is already off returns
// early, without an event or a list.
void Menu::ForceOff(bool ignoreActionList) {
    if (!isEnabled_ && !isFading_) {
        return;
    }
    // A menu that is fading out has already run this list in TurnOff.
    if (!ignoreActionList && !IsFadingOut()) {
        RunList(actionListOnTurnOff);
    }
    if (EventManager* events = Events()) {
        events->Call_OnMenuTurnOff(this, true);
    }
    transitionProgress_ = 0.0f;
    UpdateTransition();
    isFading_ = false;
    isEnabled_ = false;
    DisableUI();
    ClearSpeechText();
    SetAnimState();
    // Forced off, a crossfade's source never finishes its fade: its target must not turn on.
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->CancelCrossfadeWith(*this);
        menus->OnTurnOffMenu(*this);
    }
    UpdatePauseRecord();
}

// Transitions -----------------------------------------------------------------------------------

void Menu::HandleTransition() {
    if (!isFading_ || !isEnabled_) {
        return;
    }
    const double elapsed = Engine::Time::RealtimeSinceStartup() - fadeStartTime_;
    const float p = fadeSpeed > 0.0f ? static_cast<float>(elapsed / fadeSpeed) : 1.0f;
    if (fadeType_ == FadeType::fadeIn) {
        transitionProgress_ = p;
        if (transitionProgress_ >= 1.0f) {
            transitionProgress_ = 1.0f;
            isEnabled_ = true;
            isFading_ = false;
            SetAnimState();
        }
    } else {
        transitionProgress_ = 1.0f - p;
        if (transitionProgress_ <= 0.0f) {
            // The state is settled before the UpdateTransition below, which may then find the
            // canvas group already reset if the canvas was destroyed; it tests for that.
            EndTransitionOff();
        }
    }
    UpdateTransition();
}

// The end of a faded turn-off. The event and the turn-off list already ran when the fade began, so
// they are not repeated here.
void Menu::EndTransitionOff() {
    transitionProgress_ = 0.0f;
    isFading_ = false;
    isEnabled_ = false;
    // Before DisableUI, because SetAnimState skips an animator that is not active and enabled.
    SetAnimState();
    DisableUI();
    ClearSpeechText();
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->CheckCrossfade(*this);
    }
    UpdatePauseRecord();
}

// Canvas menus show their progress through the group's alpha and return early; the pan and zoom
// values are worked out for the other menus alone.
void Menu::UpdateTransition() {
    const float hidden = GetFadeProgress();
    if (IsUi()) {
        // With a duration of 0 the alpha is left as authored.
        if (uiTransitionType == UITransition::CanvasGroupFade && fadeSpeed > 0.0f) {
            if (Engine::CanvasGroup* group = canvasGroup_.Get()) {
                group->alpha = 1.0f - hidden;
            }
        }
        return;
    }
    // Cleared first, so transition types that don't pan leave no offset behind.
    panOffset_ = {};
    switch (transitionType) {
        case MenuTransition::Pan:
        case MenuTransition::FadeAndPan: {
            // The offset shrinks to zero as the menu appears: with a hidden amount of 0.25 and a
            // distance of 0.5 it is 0.125. Its sign is opposite to the travel, so for Left x falls
            // from +d to 0 and for Right it rises from -d to 0.
            const float d = hidden * panDistance;
            switch (panDirection) {
                case PanDirection::Up:
                    panOffset_ = {0.0f, -d};
                    break;
                case PanDirection::Down:
                    panOffset_ = {0.0f, d};
                    break;
                case PanDirection::Left:
                    panOffset_ = {d, 0.0f};
                    break;
                case PanDirection::Right:
                    panOffset_ = {-d, 0.0f};
                    break;
            }
            break;
        }
        case MenuTransition::Zoom:
            zoomAmount_ = 1.0f - hidden;
            break;
        default:
            break;
    }
}

// The canvas's animator must have states named On, Off, OnInstant and OffInstant. The instant ones
// are played when no fade is running, including right after a fade ends.
void Menu::SetAnimState() {
    if (!IsUi() || uiTransitionType != UITransition::CustomAnimation || fadeSpeed <= 0.0f) {
        return;
    }
    Engine::UiAnimator* animator = canvasAnimator_.Get();
    if (animator == nullptr || !animator->IsActiveAndEnabled()) {
        return;
    }
    if (!isFading_) {
        animator->Play(isEnabled_ ? "OnInstant" : "OffInstant");
    } else if (fadeType_ == FadeType::fadeIn) {
        // Started just once per fade; playing it again on a later call would restart the
        // animation.
        if (animator->CurrentState() != "On") {
            animator->Play("On");
        }
    } else if (animator->CurrentState() != "Off") {
        animator->Play("Off");
    }
}

// Set-up ----------------------------------------------------------------------------------------

void Menu::Initalise() {
    transitionProgress_ = 0.0f;
    DisableUI();
    TurnOff(false);
    isEnabled_ = false;
    isFading_ = false;
    if (!IsUi() && transitionType == MenuTransition::Zoom) {
        zoomAmount_ = 0.0f;
    }
    for (const auto& element : elements) {
        if (element != nullptr) {
            element->Initialise(*this);
        }
    }
}

void Menu::EnableOnStart() {
    if (appearType != AppearType::Manual || !enabledOnStart || _isLocked) {
        return;
    }
    // Full progress comes first because EnableUI draws the current progress; left at 0, a canvas
    // group would be shown with alpha 0 until TurnOn finished.
    transitionProgress_ = 1.0f;
    EnableUI();
    TurnOn(false);
}

void Menu::AfterSceneChange() {
    // A scene canvas belongs to its scene, so it is looked up again in the new one. LoadUI
    // precedes Initalise because hiding the canvas needs the new reference, and the menu starts
    // over as it did at first.
    if (menuSource == MenuSource::UiInScene) {
        LoadUI(true);
        Initalise();
        EnableOnStart();
    }
    if (IsOn()) {
        ChangeGameState();
    }
}

// A blocking menu clears the selected hotspot. An OnInteraction menu is exempt because it is
// opened for a hotspot, and placement by OnHotspot can fall back to the active one.
void Menu::ChangeGameState() {
    if (IsBlocking() && appearType != AppearType::OnInteraction) {
        if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
            interaction->DeselectHotspot(true);
        }
    }
}

// UI canvas -------------------------------------------------------------------------------------

void Menu::LoadUI(bool addEventListeners) {
    Engine::Canvas* live = runtimeCanvas_.Get();
    if (menuSource == MenuSource::UiPrefab) {
        if (live == nullptr && canvas != nullptr) {
            // The copy is placed under the persistent engine object when there is one, and
            // DestroyRuntimeCanvas relies on that parent to know where to stop.
            Engine::SceneObject* persistent = KickStarter::PersistentEngine();
            Engine::SceneObject* root = Engine::Instantiate(
                *canvas, persistent != nullptr ? &persistent->transform : nullptr);
            live = root != nullptr ? root->GetComponentInChildren<Engine::Canvas>(true) : nullptr;
            if (root != nullptr && live == nullptr) {
                VelaDebug::LogWarning("The UI template of menu '" + title + "' has no Canvas.");
                // The copy can't serve as a menu, and nothing would hold a reference to destroy it
                // later.
                Engine::SceneWorld::Get().Destroy(root);
            }
            // Marks the canvas for destruction along with the menu. It is set where the copy is
            // made, so a later LoadUI that finds the canvas live keeps the mark.
            ownsCanvas_ = live != nullptr;
            if (live != nullptr) {
                // Stays hidden until EnableUI.
                live->Owner().SetActive(false);
            }
        }
    } else if (menuSource == MenuSource::UiInScene) {
        Engine::SceneObject* found = ConstantID::GetComponent<Engine::SceneObject>(canvasID);
        live = found != nullptr ? found->GetComponent<Engine::Canvas>() : nullptr;
        // The scene owns this canvas, so DestroyRuntimeCanvas must not destroy it.
        ownsCanvas_ = false;
    }
    runtimeCanvas_ = live;
    canvasGroup_ = live != nullptr ? live->Owner().GetComponent<Engine::CanvasGroup>() : nullptr;
    canvasAnimator_ = live != nullptr ? live->Owner().GetComponent<Engine::UiAnimator>() : nullptr;
    rectTransform_.Reset();
    if (live != nullptr) {
        Engine::SceneObject* rectObject = rectTransformID != 0
                                              ? MenuElement::FindUiObject(live, rectTransformID)
                                              : &live->Owner();
        rectTransform_ =
            rectObject != nullptr ? rectObject->GetComponent<Engine::RectTransform>() : nullptr;
        if (Engine::RectTransform* rect = rectTransform_.Get()) {
            defaultRectPosition_ = rect->anchoredPosition;
        }
    }
    for (const auto& element : elements) {
        if (element != nullptr) {
            element->LinkUi(*this, live, addEventListeners);
        }
    }
}

// The object is activated before SetAnimState, which ignores an inactive animator. During a save
// screenshot the canvas stays hidden even if the menu is turned on.
void Menu::EnableUI() {
    if (Engine::Canvas* live = runtimeCanvas_.Get(); live != nullptr && !isDisabledForScreenshot) {
        live->Owner().SetActive(true);
        SetAnimState();
        UpdateTransition();
    }
}

void Menu::DisableUI() {
    if (Engine::Canvas* live = runtimeCanvas_.Get()) {
        live->Owner().SetActive(false);
        // Needs all three conditions, so neither a scene canvas nor the canvas of a menu that
        // isn't custom is destroyed here. The next TurnOn makes a new copy.
        if (deleteUIWhenTurnOff && isCustom && ownsCanvas_) {
            DestroyRuntimeCanvas();
        }
    }
}

void Menu::MakeUIInteractive() {
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) {
        group->interactable = true;
    }
}

void Menu::MakeUINonInteractive() {
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) {
        group->interactable = false;
    }
}

Engine::Canvas* Menu::RuntimeCanvas() const {
    return runtimeCanvas_.Get();
}

Engine::RectTransform* Menu::RectTransform() const {
    return rectTransform_.Get();
}

// Repeated calls do no harm, as the references and the ownership mark are cleared at the end.
void Menu::DestroyRuntimeCanvas() {
    // The elements let go of their controls while the canvas still exists.
    for (const auto& element : elements) {
        if (element != nullptr) {
            element->DisconnectUi();
        }
    }
    // The destructor can run after the engine has shut down, when there is no scene world to ask.
    if (ownsCanvas_ && Engine::Runtime::Exists()) {
        if (Engine::Canvas* live = runtimeCanvas_.Get()) {
            // The template's root may sit above the canvas object: destroy the whole copy.
            Engine::Transform* top = &live->GetTransform();
            const Engine::SceneObject* persistent = KickStarter::PersistentEngine();
            // Climbs to the topmost object below the persistent engine object, which must survive.
            // For persistent, root, panel, canvas it stops at root. Without a persistent object it
            // climbs to the very top.
            while (top->Parent() != nullptr && &top->Parent()->Owner() != persistent) {
                top = top->Parent();
            }
            Engine::SceneWorld::Get().Destroy(&top->Owner());
        }
    }
    runtimeCanvas_.Reset();
    canvasGroup_.Reset();
    canvasAnimator_.Reset();
    rectTransform_.Reset();
    ownsCanvas_ = false;
}

// Elements --------------------------------------------------------------------------------------

void Menu::Recalculate() {
    ResetVisibleElements();
    for (const auto& element : elements) {
        if (element != nullptr) {
            element->RecalculateSize(menuSource);
        }
    }
}

// The list is a snapshot: an element that is shown or hidden later enters or leaves it at the next
// rebuild. The elements stay owned by the elements vector.
void Menu::ResetVisibleElements() {
    visible_.clear();
    for (const auto& element : elements) {
        if (element != nullptr && element->IsVisible()) {
            visible_.emplace_back(element.get());
        }
    }
}

MenuElement* Menu::GetElementWithName(std::string_view elementName) const {
    for (const auto& element : elements) {
        if (element != nullptr && element->title == elementName) {
            return element.get();
        }
    }
    return nullptr;
}

MenuElement* Menu::GetElementWithID(int32_t elementID) const {
    for (const auto& element : elements) {
        if (element != nullptr && element->ID == elementID) {
            return element.get();
        }
    }
    return nullptr;
}

// A name that matches no element clears the selection, as the lookup then gives null.
void Menu::Select(std::string_view elementName, int32_t slotIndex) {
    Select(GetElementWithName(elementName), slotIndex);
}

void Menu::Select(MenuElement* element, int32_t slotIndex) {
    selectedElement_ = element;
    // Negative slots become 0, and clearing the selection resets the slot as well.
    selectedSlot_ = element != nullptr ? std::max(0, slotIndex) : 0;
}

// Position and subjects -------------------------------------------------------------------------

bool Menu::IsPointInside(Engine::Vector2 screenPoint) const {
    if (IsUi()) {
        const Engine::RectTransform* rect = rectTransform_.Get();
        // Before its first layout the rectangle has no usable bounds, so no point counts as
        // inside.
        return rect != nullptr && rect->WasLaidOut() && rect->ScreenRect().Contains(screenPoint);
    }
    return false;
}

// Moves the rectangle by the distance between its present centre and the target, so the result
// doesn't depend on its pivot or anchors. Before layout there is no centre to measure from, and
// the call does nothing.
void Menu::SetCentre(Engine::Vector2 screenPoint) {
    Engine::RectTransform* rect = rectTransform_.Get();
    const Engine::Canvas* live = runtimeCanvas_.Get();
    if (rect == nullptr || live == nullptr || !rect->WasLaidOut()) {
        return;
    }
    const float scale = live->Scale() > 0.0f ? live->Scale() : 1.0f;
    const Engine::Rect now = rect->ScreenRect();
    Engine::Vector2 target = screenPoint;
    if (fitWithinScreen) {
        // Keep the whole rectangle on the canvas's screen area.
        const Engine::Rect screen = live->CanvasRectangle();
        // The canvas rectangle is in canvas units; the scale turns it into pixels, the unit of the
        // target and of ScreenRect.
        const float screenW = screen.width * scale;
        const float screenH = screen.height * scale;
        const float halfW = now.width * 0.5f;
        const float halfH = now.height * 0.5f;
        // On a screen 1920 pixels wide, a menu 400 wide keeps its centre between 200 and 1720. A
        // menu wider than the screen is centred at 960 instead, since the clamp limits would cross
        // and std::clamp requires them in order.
        target.x =
            halfW * 2.0f <= screenW ? std::clamp(target.x, halfW, screenW - halfW) : screenW * 0.5f;
        target.y =
            halfH * 2.0f <= screenH ? std::clamp(target.y, halfH, screenH - halfH) : screenH * 0.5f;
    }
    const Engine::Vector2 centre{now.x + now.width * 0.5f, now.y + now.height * 0.5f};
    // Pixels back to canvas units: a move from 400 to 500 at scale 2 adds 50.
    rect->anchoredPosition.x += (target.x - centre.x) / scale;
    rect->anchoredPosition.y += (target.y - centre.y) / scale;
}

void Menu::UpdatePosition(bool force) {
    (void)force;
    if (!IsUi()) {
        return;
    }
    Engine::Vector2 target{};
    if (PositionTarget(force, target)) {
        SetCentre(target);
    }
}

// A false result tells UpdatePosition to leave the menu where it is, which is also what happens
// when the input, player, hotspot or camera needed is absent.
bool Menu::PositionTarget(bool force, Engine::Vector2& out) const {
    const PlayerInput* input = KickStarter::playerInput();
    switch (uiPositionType) {
        case UIPositionType::Manual:
            return false;
        case UIPositionType::FollowCursor:
            if (input == nullptr) {
                return false;
            }
            out = input->GetMousePosition();
            return true;
        case UIPositionType::AppearAtCursorAndFreeze:
            // The cursor is sampled on forced calls, such as those in TurnOn; unforced updates
            // leave the menu frozen.
            if (!force || input == nullptr) {
                return false;
            }
            out = input->GetMousePosition();
            return true;
        case UIPositionType::OnHotspot: {
            const Hotspot* hotspot = forHotspot_.Get();
            // The hotspot given through SetHotspot comes first, and the active one is the
            // fallback.
            if (hotspot == nullptr) {
                const PlayerInteraction* interaction = KickStarter::playerInteraction();
                hotspot = interaction != nullptr ? interaction->GetActiveHotspot() : nullptr;
            }
            return hotspot != nullptr && WorldToScreen(hotspot->GetIconPosition(), out);
        }
        case UIPositionType::AbovePlayer: {
            const Player* player = KickStarter::player();
            if (player == nullptr) {
                return false;
            }
            // A little above the player's origin: the head of a standing character.
            const Engine::Vector3 above =
                player->GetTransform().Position() + Engine::Vector3{0.0f, 2.0f, 0.0f};
            return WorldToScreen(above, out);
        }
        case UIPositionType::AboveSpeakingCharacter:
            return false;
    }
    return false;
}

// On failure the output is left untouched, so use it only after a true result.
bool Menu::WorldToScreen(const Engine::Vector3& world, Engine::Vector2& out) {
    const Engine::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr) {
        return false;
    }
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0.0f) {
        return false;  // behind the camera
    }
    out = {screen.x, screen.y};
    return true;
}

// Both subjects are replaced together, so one from an earlier opening can't remain beside a new
// one.
void Menu::SetHotspot(Hotspot* hotspot, const InvInstancePtr& invInstance) {
    forHotspot_ = hotspot;
    forInvInstance_ = invInstance;
}

Hotspot* Menu::TargetHotspot() const {
    return forHotspot_.Get();
}

void Menu::SetSpeech(Speech* speech) {
    for (const auto& element : elements) {
        if (element != nullptr) {
            element->SetSpeech(speech);
        }
    }
}

// Called once the menu is fully off, so the line stays readable during a fade-out and is gone at
// the next opening.
void Menu::ClearSpeechText() {
    for (const auto& element : elements) {
        if (element != nullptr) {
            element->ClearSpeech();
        }
    }
}

// Called after the state flags have changed, from turning on, turning off, forcing off and the end
// of a fade-out, so the record in PlayerMenus follows the menu's new state.
void Menu::UpdatePauseRecord() const {
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->UpdatePauseMenusRecord();
    }
}

}  // namespace Vela
