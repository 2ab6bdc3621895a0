/*
 * Turns buttons, axes, the pointer and touches into one click state, one drag state and one
 * pointer position per frame. UpdateInput drives this: timers fall, the touch or pointer branch
 * sets `mouseState` and `dragState`, then FinishPointer limits the position and derives the drag
 * vector. Both branches share ConsiderClick and SetDragState, so clicks and drags follow the same
 * rules on either device. Button and axis reads pass through wrappers that let simulated input or
 * a delegate stand in for the engine. Drag start and end points use the flipped y of
 * GetInvertedMouse, while `mousePosition` does not.
 */
#include "velakit/input/PlayerInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/camera/_Camera.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/effects/ArrowPrompt.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/inventory/Container.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/movables/DragBase.h"
#include "velakit/save/ConstantID.h"
#include "velakit/save/MainData.h"
#include "velakit/save/Serializer.h"

namespace Vela {
namespace {

using Engine::TouchPhase;
using Engine::Vector2;

// The click timers run this many times faster than real time.
constexpr float kClickTimerRate = 4;
// How quickly free aim follows its input, per second.
constexpr float kFreeAimSmoothing = 20;
// `cursorMoveSpeed` is in hundreds of pixels per second.
constexpr float kCursorSpeedUnit = 100;
constexpr std::string_view kEndCutsceneButton = "EndCutscene";
// A camera drag starts once the pointer has gone this far from where it came down.
constexpr float kCameraDragStartPixels = 10;

Vector2 ScreenSize() {
    return {static_cast<float>(Engine::Screen::Width()),
            static_cast<float>(Engine::Screen::Height())};
}

// The far edges are included: on a 1920 pixel wide screen x may be exactly 1920, which
// FinishPointer still counts as on screen.
Vector2 ClampToScreen(Vector2 point) {
    const Vector2 size = ScreenSize();
    return {std::clamp(point.x, 0.0f, size.x), std::clamp(point.y, 0.0f, size.y)};
}

bool IsHeld(TouchPhase phase) {
    return phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}

bool IsLifted(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Stops at exactly zero, so a timer that has run out stays at the value the `> 0` and `<= 0` tests
// expect.
float FallBy(float timer, float amount) {
    return std::max(timer - amount, 0.0f);
}

}  // namespace

void PlayerInput::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("directMovementResponsiveness", directMovementResponsiveness);
    v.Field("clickDelay", clickDelay);
    v.Field("doubleClickDelay", doubleClickDelay);
    v.Field("dragOverrideInput", dragOverrideInput);
    v.Field("cursorMoveSpeed", cursorMoveSpeed);
    v.Field("cameraLockSnap", cameraLockSnap);
    v.Field("touchThreshold", touchThreshold);
    v.Field("forceGameplayCursor", forceGameplayCursor);
}

// The callbacks capture `this`, so their handles are kept in members for OnDisable to reset.
void PlayerInput::OnEnable() {
    grabMoveable_ =
        EventManager::OnGrabMoveable.Add([this](DragBase* dragBase) { OnGrabMoveable(dragBase); });
    dropMoveable_ =
        EventManager::OnDropMoveable.Add([this](DragBase* dragBase) { OnDropMoveable(dragBase); });
}

void PlayerInput::OnDisable() {
    grabMoveable_.Reset();
    dropMoveable_.Reset();
}

void PlayerInput::OnInitGameEngine() {
    xboxCursor = ScreenSize() * 0.5f;
    // The lock must be worked out before the warning below reads `cursorIsLocked`.
    UpdateCursorLock();
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings != nullptr && settings->touchDragsCursor) {
        mousePosition = ScreenSize() * 0.5f;  // a dragged cursor starts mid-screen
    }
    if (cursorIsLocked && settings != nullptr &&
        settings->movementMethod != MovementMethod::FirstPerson) {
        VelaDebug::LogWarning(
            "Starting a non-First Person game with a locked cursor - is this correct?", this);
    }
}

// Per frame ------------------------------------------------------------------------------------

void PlayerInput::UpdateInput() {
    const float unscaledDelta = Engine::Time::UnscaledDeltaTime();
    UpdateTimeCurve();

    // Unscaled time keeps the click delays the same in slow motion. At four times real speed, a
    // `clickDelay` of 1 is over after a quarter of a second.
    if (clickTime > 0) {
        clickTime = FallBy(clickTime, kClickTimerRate * unscaledDelta);
    }
    if (doubleClickTime > 0) {
        doubleClickTime = FallBy(doubleClickTime, kClickTimerRate * unscaledDelta);
    }
    // A simulated button lasts through the frame after the one that set it, so it is seen even if
    // set after this update ran. Set on frame 10, it still reads as pressed on frame 11 and is
    // dropped on frame 12. A simulated axis is not dropped here and holds until it is stopped or
    // replaced.
    if (simulating_ && menuInput == SimulateInputType::Button &&
        Engine::Time::FrameCount() > simulatedFrame_ + 1) {
        simulating_ = false;
    }

    const StateHandler* handler = KickStarter::stateHandler();
    const SettingsManager* settings = KickStarter::settingsManager();

    // Only the button taken as the movie skip is used up by it; any other press still counts.
    std::string movieSkipButton;
    // The key works once: taking it empties `skipMovieKey`. While the game is paused the key stays
    // armed.
    if (!skipMovieKey.empty() && InputGetButtonDown(skipMovieKey) &&
        (handler == nullptr || handler->gameState() != GameState::Paused)) {
        movieSkipButton = std::move(skipMovieKey);
        skipMovieKey.clear();
    }

    // Without a handler or settings the click and drag states keep their last values; only the
    // drag line is still updated.
    if (handler == nullptr || settings == nullptr) {
        UpdateDragLine();
        return;
    }

    // Must come before FinishPointer overwrites `unconstrainedMousePosition`, or the frame's drag
    // movement would always be zero.
    lastMousePosition = unconstrainedMousePosition;
    // Asks for the position as if unlocked, because a locked cursor reads as the screen centre and
    // would give no movement. The difference feeds InputGetFreeAim.
    const Vector2 rawPointer = InputMousePosition(false);
    rawPointerDelta_ = rawPointer - lastRawPointer_;
    lastRawPointer_ = rawPointer;

    // The presses first: they are rare, and the game state is derived only when one came.
    if (InputGetButtonDown("ToggleCursor") && handler->IsInGameplay()) {
        ToggleCursor();
    }
    if (movieSkipButton != kEndCutsceneButton && InputGetButtonDown(kEndCutsceneButton) &&
        handler->gameState() == GameState::Cutscene) {
        if (ActionListManager* lists = KickStarter::actionListManager()) {
            lists->EndCutscene();
        }
    }

    // Both branches reset `mouseState` to Normal before choosing a new one, so last frame's value
    // is kept here for the let-go and drag tests.
    previousMouseState_ = mouseState;
    if (settings->inputMethod == InputMethod::TouchScreen) {
        UpdateTouchInput(*handler, *settings);
    } else {
        UpdatePointerInput(*handler, *settings);
    }
    // Once per frame, after the branch: the last-click memory must fade by one frame's time.
    SetDoubleClickState();

    FinishPointer();
    UpdateDragLine();
    LogFrameState();
}

// Outside gameplay, or with a movement method that is not direct, keys and running are zeroed so
// that no stale movement carries on. `runToggled_` is left alone and applies again later.
void PlayerInput::UpdateDirectInput(bool isInGameplay) {
    const SettingsManager* settings = KickStarter::settingsManager();
    const bool direct =
        settings != nullptr && (settings->movementMethod == MovementMethod::Direct ||
                                settings->movementMethod == MovementMethod::FirstPerson);
    if (!isInGameplay || !direct) {
        moveKeys = Vector2{};
        playerIsControlledRunning = false;
        return;
    }
    moveKeys = Vector2{InputGetAxis("Horizontal"), InputGetAxis("Vertical")};
    if (InputGetButtonDown("ToggleRun")) {
        runToggled_ = !runToggled_;
    }
    // The Run button inverts the toggle: with running toggled on, holding Run walks, and with it
    // off, holding Run runs.
    playerIsControlledRunning = InputGetButton("Run") != runToggled_;
}

void PlayerInput::UpdateTimeCurve() {
    if (timeCurve.keys.empty()) {
        return;
    }
    const float t = static_cast<float>(Engine::Time::GameTime() - changeTimeStart);
    const Engine::Keyframe last = timeCurve.LastKey();
    // Past the last key the curve is finished: its end value is set exactly and the keys are
    // cleared, which also marks that no curve is running. With a last key at 2 seconds, t = 2 is
    // still evaluated and t = 2.1 ends it.
    if (last.time < t) {
        SetTimeScale(last.value);
        timeCurve.keys.clear();
    } else {
        SetTimeScale(timeCurve.Evaluate(t));
    }
}

// A forced setting wins over `toggleCursorOn` without changing it, so the player's own choice
// returns once the force is None.
void PlayerInput::UpdateCursorLock() {
    switch (forceGameplayCursor) {
        case ForceGameplayCursor::KeepUnlocked:
            cursorIsLocked = false;
            break;
        case ForceGameplayCursor::KeepLocked:
            cursorIsLocked = true;
            break;
        case ForceGameplayCursor::None:
            cursorIsLocked = toggleCursorOn;
            break;
    }
}

// `touchTime` carries three meanings when touches drag the cursor: above zero is how long the
// touch has lasted, zero is no touch, and -1 is a quick tap whose click is due next frame. With a
// threshold of 0.2, a tap lifted after 0.1 seconds turns into -1, clicks on the following frame
// and goes back to 0.
void PlayerInput::UpdateTouchInput(const StateHandler& handler, const SettingsManager& settings) {
    const int32_t touches = InputTouchCount();
    const bool dragsCursor = settings.touchDragsCursor;

    UpdateCursorLock();
    if (cursorIsLocked) {
        mousePosition = InputMousePosition(true);
    } else if (touches > 0) {
        if (!dragsCursor) {
            // The cursor moves by the finger's movement instead of jumping to it, and only after
            // the threshold, so a quick tap clicks where the cursor already is.
            mousePosition = InputTouchPosition(0);
        } else if (touchTime > touchThreshold && touches == 1 &&
                   InputTouchPhase(0) == TouchPhase::Moved) {
            mousePosition = ClampToScreen(mousePosition + InputTouchDeltaPosition(0));
        }
    }

    // The drag state outlives the press by one frame. On the release frame it still names the
    // drag, which keeps the let-go test below from reporting the end of a drag as a let-go.
    if (previousMouseState_ == MouseState::Normal) {
        dragState = DragState::None;
    }
    mouseState = MouseState::Normal;
    // Until the threshold has passed the drag start follows the cursor, so the drag is measured
    // from where real dragging begins.
    if (touchTime > 0 && touchTime < touchThreshold) {
        dragStartPosition = GetInvertedMouse();
    }

    // Canceled stands in for no touch, as it matches neither Began nor the held phases.
    const TouchPhase first = touches > 0 ? InputTouchPhase(0) : TouchPhase::Canceled;
    bool considerClick = false;
    // The order matters: a starting touch and a pending tap are tested before holding, so a press
    // frame is judged as a click first.
    if (touches == 1 && first == TouchPhase::Began && (!dragsCursor || handler.IsInCutscene())) {
        considerClick = true;
        touchClickedOnBegin_ = true;
    } else if (touchTime == -1) {
        // An exact comparison works because -1 is assigned as a marker and never reached by adding
        // time.
        considerClick = true;
    } else if (touches == 2 && InputTouchPhase(1) == TouchPhase::Began) {
        // A second finger coming down counts as a right click, whatever the first finger is doing.
        mouseState = MouseState::RightClick;
        if (settings.complexFirstPersonDrag) {
            dragStartPosition = GetInvertedMouse();
        }
    } else if (touches == 1 && IsHeld(first)) {
        mouseState = MouseState::HeldDown;
        SetDragState(handler, settings);
    } else if (touches == 2 && IsHeld(first) && settings.complexFirstPersonDrag) {
        mouseState = MouseState::HeldDown;
        SetTwoFingerDragState(handler, settings);
    } else if (previousMouseState_ == MouseState::HeldDown && dragState == DragState::None &&
               clickTime <= 0) {
        mouseState = MouseState::LetGo;
    }
    if (considerClick) {
        ConsiderClick();
    }

    // A finger lifting this frame is still listed, in its Ended phase: the touch is over.
    pointerDown_ = false;
    for (int32_t i = 0; i < touches && !pointerDown_; ++i) {
        pointerDown_ = !IsLifted(InputTouchPhase(i));
    }
    if (dragsCursor) {
        if (pointerDown_) {
            // A touch that begins while a quick tap is still pending times from zero.
            touchTime = std::max(touchTime, 0.0f) + Engine::Time::UnscaledDeltaTime();
        } else {
            // A touch that clicked as it began has had its click: a quick tap is one click.
            const bool quickTap = touchTime > 0 && touchTime < touchThreshold;
            touchTime = quickTap && !touchClickedOnBegin_ ? -1.0f : 0.0f;
        }
    }
    if (!pointerDown_) {
        touchClickedOnBegin_ = false;
    }
    // Runs after the drag state is settled, since a player drag steers free aim.
    UpdateFreeAim(settings);
}

void PlayerInput::UpdatePointerInput(const StateHandler& handler, const SettingsManager& settings) {
    UpdateCursorLock();
    if (settings.inputMethod == InputMethod::KeyboardOrController && !cursorIsLocked) {
        const Vector2 axes{InputGetAxis("CursorHorizontal"), InputGetAxis("CursorVertical")};
        // With `cursorMoveSpeed` 4, a full axis and a 0.02 second frame the cursor moves 4 * 100 *
        // 0.02 = 8 pixels. The clamped result is stored, so pushing against an edge builds up no
        // distance to undo.
        xboxCursor = ClampToScreen(xboxCursor + axes * (cursorMoveSpeed * kCursorSpeedUnit *
                                                        Engine::Time::UnscaledDeltaTime()));
        mousePosition = xboxCursor;
    } else {
        mousePosition = InputMousePosition(cursorIsLocked);
    }

    // As with touch, the last drag state stays until a whole frame has been Normal, so releasing a
    // drag gives no let-go.
    if (previousMouseState_ == MouseState::Normal) {
        dragState = DragState::None;
    }
    mouseState = MouseState::Normal;
    // Read apart from the click tests because UpdateDrag drops held objects as soon as this is
    // false. An empty `dragOverrideInput` reads as not pressed.
    pointerDown_ = InputGetMouseButton(0) || InputGetButton("InteractionA") ||
                   InputGetButton(dragOverrideInput);
    // A new press is tested before holding, so the press frame itself never sets a drag state. If
    // both buttons go down together, the left one wins.
    if (InputGetMouseButtonDown(0) || InputGetButtonDown("InteractionA")) {
        ConsiderClick();
    } else if (InputGetMouseButtonDown(1) || InputGetButtonDown("InteractionB")) {
        mouseState = MouseState::RightClick;
    } else if (pointerDown_) {
        mouseState = MouseState::HeldDown;
        SetDragState(handler, settings);
    } else if (previousMouseState_ == MouseState::HeldDown && dragState == DragState::None &&
               clickTime <= 0) {
        mouseState = MouseState::LetGo;
    }
    UpdateFreeAim(settings);
}

// The target comes from the first source that applies: the delegate, then a player drag, then the
// locked pointer's movement. `freeAim` eases towards it.
void PlayerInput::UpdateFreeAim(const SettingsManager& settings) {
    Vector2 target{};
    if (InputGetFreeAimDelegate) {
        target = InputGetFreeAimDelegate(cursorIsLocked);
    } else if (dragState == DragState::Player) {
        const bool turnOnly = settings.movementMethod == MovementMethod::FirstPerson;
        // The y is negated because `dragVector` is in flipped coordinates. First person drops it,
        // so the drag only turns.
        target =
            Vector2{dragVector.x, turnOnly ? 0.0f : -dragVector.y} * settings.freeAimTouchSpeed;
    } else if (settings.inputMethod != InputMethod::TouchScreen) {
        target = InputGetFreeAim(cursorIsLocked);
    }
    // The exponential makes the easing independent of frame rate: one 0.05 second frame covers 1 -
    // e^-1, about 63%, and two frames of 0.025 seconds cover the same in total.
    const float follow = 1.0f - std::exp(-kFreeAimSmoothing * Engine::Time::UnscaledDeltaTime());
    freeAim = Vector2::LerpUnclamped(freeAim, target, follow);
    // Easing alone never quite reaches zero, so a remainder shorter than 0.0001 is cut off.
    if (target == Vector2{} && freeAim.SqrMagnitude() < 1e-8f) {
        freeAim = Vector2{};
    }
}

// Decides between single and double click. A press while `clickTime` runs is ignored, one after it
// but while `doubleClickTime` still runs is a double click, and a later one is single. A double
// click is therefore only possible if the second timer outlasts the first.
void PlayerInput::ConsiderClick() {
    if (mouseState != MouseState::Normal) {
        return;
    }
    // The drag start moves even when the press is then ignored as too early, since a drag may
    // still follow from it.
    dragStartPosition = GetInvertedMouse();
    if (clickTime > 0) {
        return;  // within the click delay of the last click
    }
    if (doubleClickTime > 0) {
        mouseState = MouseState::DoubleClick;
        ResetClick();
    } else {
        mouseState = MouseState::SingleClick;
        ResetClick();
        ResetDoubleClick();
    }
}

// Keeps a memory of the last click that outlasts the click itself. `lastclickTime` falls by scaled
// time and not at the fourfold click rate, so it normally runs longer than `clickTime`.
void PlayerInput::SetDoubleClickState() {
    switch (mouseState) {
        case MouseState::SingleClick:
        case MouseState::RightClick:
        case MouseState::LetGo:
            lastClickWasDouble = false;
            lastclickTime = clickDelay;
            break;
        case MouseState::DoubleClick:
            lastClickWasDouble = true;
            lastclickTime = clickDelay;
            break;
        default:
            if (lastclickTime > 0) {
                lastclickTime = FallBy(lastclickTime, Engine::Time::DeltaTime());
            }
            break;
    }
}

// Chooses what a held pointer drags; the first match wins. A selected item comes before a menu
// element, then screen arrows, a held object, the camera and last the player, so walking never
// starts while something else claims the drag.
void PlayerInput::SetDragState(const StateHandler& handler, const SettingsManager& settings) {
    const bool inGameplay = handler.IsInGameplay();
    const bool gameplayOrPaused = inGameplay || handler.IsPaused();
    const MovementMethod movement = settings.movementMethod;
    const bool touchScreen = settings.inputMethod == InputMethod::TouchScreen;
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();

    DragState next = DragState::None;
    if (inventory != nullptr && inventory->IsItemSelected() && settings.inventoryDragDrop &&
        gameplayOrPaused) {
        // `dragVector` was last computed by FinishPointer on the previous frame, so crossing the
        // threshold shows one frame later. Once the item drag has begun, moving back under the
        // threshold does not undo it.
        if (dragVector.Magnitude() >= settings.dragDropThreshold) {
            next = DragState::Inventory;
        } else {
            next =
                dragState == DragState::Inventory ? DragState::Inventory : DragState::PreInventory;
        }
    } else if (activeDragElement != nullptr && gameplayOrPaused) {
        next = DragState::Menu;
    } else if (activeArrows && touchScreen) {
        next = DragState::ScreenArrows;
    } else if (IsDragObjectHeld()) {
        next = DragState::Moveable;
    } else if (AttachedToDragCamera(handler)) {
        next = CameraDragState(settings);
    } else if (movement == MovementMethod::Drag || movement == MovementMethod::StraightToCursor ||
               (touchScreen && movement != MovementMethod::PointAndClick)) {
        next =
            movement == MovementMethod::None || !inGameplay ? DragState::None : DragState::Player;
    }
    ChangeDragState(next);
}

bool PlayerInput::AttachedToDragCamera(const StateHandler& handler) const {
    const MainCamera* mainCamera = KickStarter::mainCamera();
    const _Camera* attached = mainCamera != nullptr ? mainCamera->attachedCamera() : nullptr;
    return attached != nullptr && attached->isDragControlled && !handler.AreCamerasDisabled();
}

// Decides whether a held press scrolls the camera. An object drag already under way is kept, even
// though the object itself is no longer held.
DragState PlayerInput::CameraDragState(const SettingsManager& settings) const {
    if (dragState == DragState::Moveable) {
        return DragState::Moveable;
    }
    // Over a hotspot that the press is for, a scroll already under way carries on across it.
    if (!CanDragCameraOverHotspot(settings)) {
        return dragState;
    }
    // A finger resting near where it came down is a press, not a scroll: leaving the state at
    // None lets it end as a let-go over whatever it rests on.
    const float fromStart = (GetInvertedMouse() - dragStartPosition).Magnitude();
    // FinishPointer has not run yet, so `unconstrainedMousePosition` is last frame's and the
    // difference is this frame's movement. At 6 pixels from the start, moving 0.5 pixels stays a
    // press, while moving 3 pixels begins a scroll. A locked cursor skips the test.
    const float thisFrame = (mousePosition - unconstrainedMousePosition).Magnitude();
    if (!cursorIsLocked && fromStart < kCameraDragStartPixels && thisFrame < 1.0f) {
        return DragState::None;
    }
    return DragState::_Camera;
}

// With no active hotspot the camera is free to drag. Choosing the hotspot first allows it only
// where there is a single interaction; methods not listed here leave the press to the hotspot.
bool PlayerInput::CanDragCameraOverHotspot(const SettingsManager& settings) const {
    const PlayerInteraction* interaction = KickStarter::playerInteraction();
    Hotspot* hotspot = interaction != nullptr ? interaction->GetActiveHotspot() : nullptr;
    if (hotspot == nullptr) {
        return true;
    }
    switch (settings.interactionMethod) {
        case InteractionMethod::ContextSensitive:
            return true;
        case InteractionMethod::ChooseHotspotThenInteraction:
            return hotspot->IsSingleInteraction();
        default:
            return false;
    }
}

void PlayerInput::SetTwoFingerDragState(const StateHandler& handler,
                                        const SettingsManager& settings) {
    const bool canWalk = handler.IsInGameplay() && settings.movementMethod != MovementMethod::None;
    ChangeDragState(canWalk ? DragState::Player : DragState::None);
}

// When a drag begins from None, the flag makes FinishPointer restart the movement from the new
// position, so `deltaDragMouse` is zero on the first frame and nothing jumps.
void PlayerInput::ChangeDragState(DragState newState) {
    if (dragState == DragState::None && newState != DragState::None) {
        resetMouseDelta = true;
        lastMousePosition = unconstrainedMousePosition;
    }
    dragState = newState;
}

// The order is fixed: the free position is stored before the view limits it, so drag movement
// still counts on the bars, and the reset must come before UpdateDrag takes the difference.
void PlayerInput::FinishPointer() {
    unconstrainedMousePosition = mousePosition;
    // A pointer on the bars beside a letterboxed view points at the view's nearest edge.
    if (const MainCamera* mainCamera = KickStarter::mainCamera()) {
        mousePosition = mainCamera->LimitToAspect(mousePosition);
    }
    if (resetMouseDelta) {
        resetMouseDelta = false;
        lastMousePosition = unconstrainedMousePosition;
    }
    // A Normal frame rearms both flags; ResetClick clears the first again at the next click.
    if (mouseState == MouseState::Normal) {
        hasUnclickedSinceClick = true;
        canDragMoveable = true;
    }
    // Must run before `dragVector` is set, because releasing a held object can put `dragState`
    // back to None.
    UpdateDrag();
    // From a start of (100, 200) to (130, 240) the vector is (30, 40) and `dragSpeed` is 50: a
    // length in pixels, not a rate over time.
    dragVector = dragState == DragState::None ? Vector2{} : GetInvertedMouse() - dragStartPosition;
    dragSpeed = dragVector.Magnitude();
    const Vector2 size = ScreenSize();
    mouseIsOnScreen = mousePosition.x >= 0 && mousePosition.x <= size.x && mousePosition.y >= 0 &&
                      mousePosition.y <= size.y;
}

void PlayerInput::UpdateDrag() {
    deltaDragMouse = unconstrainedMousePosition - lastMousePosition;
    // An object stays held only while the pointer is down.
    if (!pointerDown_ && !heldObjectDatas.empty()) {
        LetGo();
    }
}

// Only a player drag moves the end point; in other states it keeps its last value.
void PlayerInput::UpdateDragLine() {
    if (dragState == DragState::Player) {
        dragEndPosition = GetInvertedMouse();
    }
}

void PlayerInput::LogFrameState() const {
    // The text is built only when there is something to tell and debug messages are heard, as this
    // runs every frame.
    if (mouseState == MouseState::Normal || !Engine::Log::Heard(Engine::LogSeverity::Debug)) {
        return;
    }
    Engine::Log::Debug("Input frame " + std::to_string(Engine::Time::FrameCount()) + ": " +
                       MouseStateName(mouseState) + " (drag " + DragStateName(dragState) +
                       ") at (" + Engine::NumberText::FormatFloat(mousePosition.x) + ", " +
                       Engine::NumberText::FormatFloat(mousePosition.y) + ")");
}

// Queries and commands ---------------------------------------------------------------------------

Vector2 PlayerInput::GetInvertedMouse() const {
    // On a 1080 pixel high screen, y = 100 becomes 980. Flipping a second time gives the original
    // back.
    return {mousePosition.x, ScreenSize().y - mousePosition.y};
}

bool PlayerInput::IsDragObjectHeld(const DragBase* dragBase) const {
    // Null asks whether anything is held at all, which is how SetDragState uses it.
    if (dragBase == nullptr) {
        return !heldObjectDatas.empty();
    }
    return std::any_of(
        heldObjectDatas.begin(), heldObjectDatas.end(),
        [dragBase](const HeldObjectData& held) { return held.dragBase.Get() == dragBase; });
}

void PlayerInput::ResetClick() {
    hasUnclickedSinceClick = false;
    clickTime = clickDelay;
}

// While paused the value is only stored in `timeScale`, so a running curve or a loaded save cannot
// set the engine's clock moving again.
void PlayerInput::SetTimeScale(float _timeScale) {
    timeScale = _timeScale;
    const StateHandler* handler = KickStarter::stateHandler();
    if (handler == nullptr || !handler->IsPaused()) {
        Engine::Time::SetTimeScale(_timeScale);
    }
}

// Key times count from this call. A curve already running is replaced, and UpdateTimeCurve applies
// the new one from its next run.
void PlayerInput::SetTimeCurve(const Engine::AnimationCurve& _timeCurve) {
    timeCurve = _timeCurve;
    changeTimeStart = Engine::Time::GameTime();
}

// Restarts the drag from the current pointer without ending it: `dragState` stays as it was.
void PlayerInput::ResetDragMovement() {
    dragStartPosition = GetInvertedMouse();
    dragVector = Vector2{};
    dragSpeed = 0;
}

void PlayerInput::SimulateInputButton(const std::string& button) {
    SimulateInput(SimulateInputType::Button, button, 1);
}

void PlayerInput::SimulateInputAxis(const std::string& axis, float value) {
    SimulateInput(SimulateInputType::Axis, axis, value);
}

// There is one slot, so a new simulated input replaces the last, whether button or axis. An empty
// name is ignored and leaves the current one in place.
void PlayerInput::SimulateInput(SimulateInputType input, const std::string& axis, float value) {
    if (axis.empty()) {
        return;
    }
    menuInput = input;
    menuButtonInput = axis;
    menuButtonValue = value;
    simulating_ = true;
    simulatedFrame_ = Engine::Time::FrameCount();
}

void PlayerInput::StopSimulatingInput() {
    simulating_ = false;
    menuButtonInput.clear();
}

bool PlayerInput::Simulating(SimulateInputType kind, std::string_view name) const {
    return simulating_ && menuInput == kind && menuButtonInput == name;
}

// An object already listed is not added again, so each is held once. The grab point is the pointer
// position after limiting to the view.
void PlayerInput::OnGrabMoveable(DragBase* dragBase) {
    if (dragBase == nullptr || IsDragObjectHeld(dragBase)) {
        return;
    }
    heldObjectDatas.push_back({Engine::Ref<DragBase>(dragBase), mousePosition});
}

// Also sweeps out entries whose reference has become empty, so a vanished object does not count as
// held.
void PlayerInput::OnDropMoveable(DragBase* dragBase) {
    std::erase_if(heldObjectDatas, [dragBase](const HeldObjectData& held) {
        return held.dragBase.Get() == dragBase || !held.dragBase;
    });
}

// Ends an object drag only; a drag of any other kind keeps its state when the list is emptied.
void PlayerInput::LetGo() {
    heldObjectDatas.clear();
    if (dragState == DragState::Moveable) {
        dragState = DragState::None;
    }
}

// Input wrappers ---------------------------------------------------------------------------------

bool PlayerInput::InputGetButtonDown(std::string_view axis, bool showError) const {
    if (axis.empty()) {
        return false;
    }
    // Simulated presses come before the delegate, so they work even when a delegate replaces the
    // engine's input.
    if (Simulating(SimulateInputType::Button, axis)) {
        return true;
    }
    if (InputGetButtonDownDelegate) {
        return InputGetButtonDownDelegate(axis);
    }
    if (showError && !Engine::Input::KnowsButton(axis)) {
        VelaDebug::LogWarning("The input button '" + std::string(axis) +
                              "' is not defined - please define it in the input "
                              "settings (content/input.json).");
        return false;
    }
    // A button the input settings do not define reads as not pressed: asked every frame, the
    // service looks the name up once.
    return Engine::Input::ButtonDown(axis);
}

bool PlayerInput::InputGetButtonUp(std::string_view axis) const {
    if (axis.empty()) {
        return false;
    }
    // Simulated input is not consulted here: a simulated button gives a press and a hold, but no
    // release.
    if (InputGetButtonUpDelegate) {
        return InputGetButtonUpDelegate(axis);
    }
    return Engine::Input::ButtonUp(axis);
}

bool PlayerInput::InputGetButton(std::string_view axis) const {
    if (axis.empty()) {
        return false;
    }
    if (Simulating(SimulateInputType::Button, axis)) {
        return true;
    }
    if (InputGetButtonDelegate) {
        return InputGetButtonDelegate(axis);
    }
    return Engine::Input::Button(axis);
}

// Shared by the plain and raw axis reads, which differ only in the engine function passed in. A
// simulated or delegated value is the same for both.
float PlayerInput::ReadAxis(std::string_view axis, float (*engineRead)(std::string_view)) const {
    if (axis.empty()) {
        return 0;
    }
    if (Simulating(SimulateInputType::Axis, axis)) {
        return menuButtonValue;
    }
    if (InputGetAxisDelegate) {
        return InputGetAxisDelegate(axis);
    }
    return engineRead(axis);
}

float PlayerInput::InputGetAxis(std::string_view axis) const {
    return ReadAxis(axis, &Engine::Input::Axis);
}

float PlayerInput::InputGetAxisRaw(std::string_view axis) const {
    return ReadAxis(axis, &Engine::Input::AxisRaw);
}

bool PlayerInput::InputGetMouseButton(int32_t button) const {
    if (InputGetMouseButtonDelegate) {
        return InputGetMouseButtonDelegate(button);
    }
    return Engine::Input::PointerButton(button);
}

bool PlayerInput::InputGetMouseButtonDown(int32_t button) const {
    if (InputGetMouseButtonDownDelegate) {
        return InputGetMouseButtonDownDelegate(button);
    }
    return Engine::Input::PointerButtonDown(button);
}

Vector2 PlayerInput::InputMousePosition(bool _cursorIsLocked) const {
    if (InputMousePositionDelegate) {
        return InputMousePositionDelegate(_cursorIsLocked);
    }
    // A locked cursor points at the screen centre, wherever the real pointer is.
    return _cursorIsLocked ? ScreenSize() * 0.5f : Engine::Input::PointerPosition();
}

Vector2 PlayerInput::InputGetFreeAim(bool _cursorIsLocked) const {
    if (InputGetFreeAimDelegate) {
        return InputGetFreeAimDelegate(_cursorIsLocked);
    }
    return _cursorIsLocked ? rawPointerDelta_ : Vector2{};
}

int32_t PlayerInput::InputTouchCount() const {
    if (InputTouchCountDelegate) {
        return InputTouchCountDelegate();
    }
    return Engine::Input::TouchCount();
}

Vector2 PlayerInput::InputTouchPosition(int32_t index) const {
    // The count also comes through its wrapper, so the index is checked against the delegate's
    // touches when one is set.
    if (index < 0 || index >= InputTouchCount()) {
        return Vector2{};
    }
    if (InputTouchPositionDelegate) {
        return InputTouchPositionDelegate(index);
    }
    return Engine::Input::GetTouch(index).position;
}

// The index is not checked here or in InputTouchPhase, so callers must first compare it with
// InputTouchCount, as UpdateTouchInput does.
Vector2 PlayerInput::InputTouchDeltaPosition(int32_t index) const {
    if (InputTouchDeltaPositionDelegate) {
        return InputTouchDeltaPositionDelegate(index);
    }
    return Engine::Input::GetTouch(index).deltaPosition;
}

TouchPhase PlayerInput::InputTouchPhase(int32_t index) const {
    if (InputGetTouchPhaseDelegate) {
        return InputGetTouchPhaseDelegate(index);
    }
    return Engine::Input::GetTouch(index).phase;
}

bool PlayerInput::InputAnyKey() const {
    if (InputAnyKeyDelegate) {
        return InputAnyKeyDelegate();
    }
    return Engine::Input::AnyKey();
}

// ---- Saving ----

// Conversations do not exist yet, so none is ever open in a save.
MainData PlayerInput::SaveMainData(MainData data) const {
    // The record arrives by value and goes back with only this component's fields changed, so what
    // others wrote in it is kept.
    data.timeScale = timeScale;
    data.activeArrows = 0;
    // The arrows are saved by the constant ID of their object; 0 means none are active.
    if (const ArrowPrompt* arrows = activeArrows.Get()) {
        data.activeArrows = Serializer::GetConstantID(&arrows->Owner(), false);
    }
    data.activeConversation = 0;
    data.canKeyboardControlMenusDuringGameplay = canKeyboardControlMenusDuringGameplay;
    return data;
}

void PlayerInput::LoadMainData(const MainData& data) {
    // Goes through SetTimeScale, so loading during a pause stores the scale without applying it to
    // the engine.
    SetTimeScale(data.timeScale);
    activeArrows = {};
    if (data.activeArrows != 0) {
        if (const StateHandler* handler = KickStarter::stateHandler()) {
            handler->GetConstantIDManager().ForEach([&](ConstantID& constantID) {
                // The visit runs over all IDs, so the first test keeps the first prompt found. An
                // object with the right ID but no ArrowPrompt leaves the search open.
                if (!activeArrows && constantID.constantID == data.activeArrows) {
                    activeArrows = constantID.Owner().GetComponent<ArrowPrompt>();
                }
            });
        }
    }
    canKeyboardControlMenusDuringGameplay = data.canKeyboardControlMenusDuringGameplay;
}

}  // namespace Vela
