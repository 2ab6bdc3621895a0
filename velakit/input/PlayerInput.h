#pragma once
// Turns the frame's raw pointer, touch and button input into the framework's input model (game
// engine object): one pointer position, one MouseState for the frame and one DragState.
//
// Every read of raw input in the framework goes through the Input* wrappers below, which answer
// from their override hook when it is set and from the engine's input service otherwise.
//
// Timers: `clickTime` and `doubleClickTime` fall by 4 x the unscaled frame time, so the default
// delays of 0.3 and 1.0 last 0.075 s and 0.25 s of real time: a tap within 0.075 s of a click is
// ignored, one within 0.25 s is a double click. `lastclickTime` falls once per frame by the
// scaled frame time, so ClickedRecently holds for `clickDelay` seconds of game time.
//
// With the settings' `touchDragsCursor` a finger only moves the cursor; a touch shorter than
// `touchThreshold` clicks where the cursor is, on the frame after the finger lifts.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "velakit/core/Event.h"
#include "velakit/input/InputEnums.h"

namespace Vela {

class ArrowPrompt;
class Container;
class DragBase;
class MenuDrag;
struct MainData;
class SettingsManager;
class StateHandler;

class PlayerInput final : public Engine::Component {
public:
    /// An object grabbed by the pointer.
    struct HeldObjectData {
        Engine::Ref<DragBase> dragBase;
        /// The pointer position when it was grabbed.
        Engine::Vector2 grabPosition{};
    };

    // Time scale --------------------------------------------------------------------------------
    /// A timed change of the time scale over seconds of game time; no keys means none.
    Engine::AnimationCurve timeCurve;
    /// Game time at which `timeCurve` began.
    double changeTimeStart = 0;

    // The frame's input model ---------------------------------------------------------------------
    MouseState mouseState = MouseState::Normal;
    DragState dragState = DragState::None;

    // Direct movement (keyboard or controller) -----------------------------------------------
    Engine::Vector2 moveKeys{};
    bool playerIsControlledRunning = false;
    float directMovementResponsiveness = 50;

    /// The time scale the framework last set; restored after a pause.
    float timeScale = 1;
    bool canKeyboardControlMenusDuringGameplay = false;
    /// The button that skips a playing full-screen movie; empty when none plays.
    std::string skipMovieKey;

    // Clicks ------------------------------------------------------------------------------------
    /// Reset values of the two click timers.
    float clickDelay = 0.3f;
    float doubleClickDelay = 1.0f;
    /// A button that replaces the primary pointer button for drags (mouse input).
    std::string dragOverrideInput;
    float clickTime = 0;
    float doubleClickTime = 0;
    /// A menu element being dragged (not owned).
    MenuDrag* activeDragElement = nullptr;
    bool hasUnclickedSinceClick = false;
    bool lastClickWasDouble = false;
    float lastclickTime = 0;

    // The one simulated input ---------------------------------------------------------------------
    std::string menuButtonInput;
    float menuButtonValue = 0;
    SimulateInputType menuInput = SimulateInputType::Button;

    // Controller cursor -------------------------------------------------------------------------
    /// Hundreds of pixels per second at full axis.
    float cursorMoveSpeed = 4;
    bool cameraLockSnap = false;
    Engine::Vector2 xboxCursor{};

    // Pointer and drags ---------------------------------------------------------------------------
    /// Screen pixels, origin bottom-left.
    Engine::Vector2 mousePosition{};
    bool scrollingLocked = false;
    bool canCycleInteractionInput = true;
    /// Screen pixels, origin top-left.
    Engine::Vector2 dragStartPosition{};
    Engine::Vector2 dragEndPosition{};
    float dragSpeed = 0;
    Engine::Vector2 dragVector{};
    /// Seconds of the current touch with `touchDragsCursor`; -1 for one frame after a quick tap.
    float touchTime = 0;
    float touchThreshold = 0.2f;
    /// First-person look input.
    Engine::Vector2 freeAim{};

    // Cursor lock -------------------------------------------------------------------------------
    bool toggleCursorOn = false;
    bool cursorIsLocked = false;
    ForceGameplayCursor forceGameplayCursor = ForceGameplayCursor::None;

    // Held objects --------------------------------------------------------------------------------
    bool canDragMoveable = false;
    std::vector<HeldObjectData> heldObjectDatas;

    Engine::Vector2 lastMousePosition{};
    Engine::Vector2 unconstrainedMousePosition{};
    bool resetMouseDelta = false;
    Engine::Vector3 lastCameraPosition{};
    /// The pointer's movement this frame.
    Engine::Vector2 deltaDragMouse{};

    /// Stands in for a running conversation until dialogue exists.
    bool inConversation = false;
    Engine::Ref<ArrowPrompt> activeArrows;
    Engine::Ref<Container> activeContainer;
    bool mouseIsOnScreen = true;

    // Input-override hooks: each answers for its wrapper while set ---------------------------
    std::function<bool(std::string_view)> InputGetButtonDownDelegate;
    std::function<bool(std::string_view)> InputGetButtonUpDelegate;
    std::function<bool(std::string_view)> InputGetButtonDelegate;
    /// Also answers InputGetAxisRaw.
    std::function<float(std::string_view)> InputGetAxisDelegate;
    std::function<bool(int32_t)> InputGetMouseButtonDelegate;
    std::function<bool(int32_t)> InputGetMouseButtonDownDelegate;
    std::function<Engine::Vector2(bool)> InputMousePositionDelegate;
    std::function<Engine::Vector2(bool)> InputGetFreeAimDelegate;
    std::function<Engine::Vector2(int32_t)> InputTouchPositionDelegate;
    std::function<Engine::Vector2(int32_t)> InputTouchDeltaPositionDelegate;
    std::function<Engine::TouchPhase(int32_t)> InputGetTouchPhaseDelegate;
    std::function<int32_t()> InputTouchCountDelegate;
    std::function<bool()> InputAnyKeyDelegate;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    // Per frame, called by the state handler ----------------------------------------------------
    void UpdateInput();
    void UpdateDirectInput(bool isInGameplay);
    /// Dialogue option buttons; they act once conversations exist.
    void DetectConversationInputs() {}
    /// Held objects move in the physics step once moveables exist.
    void _FixedUpdate() {}
    void DetectConversationNumerics() {}
    /// Nothing to draw with until an immediate-mode drawing service exists.
    void DrawDragLine() {}

    /// Scene start-up: the cursor lock.
    void OnInitGameEngine();

    // Queries -----------------------------------------------------------------------------------
    MouseState GetMouseState() const { return mouseState; }
    DragState GetDragState() const { return dragState; }
    bool CanClick() const { return clickTime <= 0; }
    bool CanDoubleClick() const { return doubleClickTime > 0 && clickTime <= 0; }
    /// A click within the last `clickDelay` seconds of game time, double or not as asked.
    bool ClickedRecently(bool checkForDouble = false) const {
        return lastclickTime > 0 && lastClickWasDouble == checkForDouble;
    }
    bool LastClickWasDouble() const { return lastClickWasDouble; }
    Engine::Vector2 GetMousePosition() const { return mousePosition; }
    /// The pointer with the origin at the top-left corner.
    Engine::Vector2 GetInvertedMouse() const;
    Engine::Vector2 GetDragVector() const { return dragVector; }
    bool IsMouseOnScreen() const { return mouseIsOnScreen; }
    /// Whether the pointer holds any object (`dragBase` none) or that one.
    bool IsDragObjectHeld(const DragBase* dragBase = nullptr) const;
    bool IsCursorLocked() const { return cursorIsLocked; }
    bool IsInConversation(bool /*alsoPendingOption*/) const { return inConversation; }
    /// True on the frame the pointer lets go of a dragged inventory item.
    bool IsDroppingInventory() const {
        return dragState == DragState::Inventory && previousMouseState_ == MouseState::HeldDown &&
               mouseState != MouseState::HeldDown;
    }

    // Commands ----------------------------------------------------------------------------------
    void ResetClick();
    void ResetDoubleClick() { doubleClickTime = doubleClickDelay; }
    void ResetMouseClick() { mouseState = MouseState::Normal; }
    /// Stores the scale and applies it unless the game is paused.
    void SetTimeScale(float _timeScale);
    /// Writes the time scale, the arrow prompt's and conversation's constant IDs and the
    /// keyboard-menus flag.
    MainData SaveMainData(MainData data) const;
    void LoadMainData(const MainData& data);
    /// Starts a timed change of the time scale now; a curve without keys stops one.
    void SetTimeCurve(const Engine::AnimationCurve& _timeCurve);
    void ToggleCursor() { toggleCursorOn = !toggleCursorOn; }
    void SetInGameCursorState(bool lockState) { toggleCursorOn = lockState; }
    void SetActiveDragElement(MenuDrag* menuDrag) { activeDragElement = menuDrag; }
    /// Restarts the drag from the pointer's current position.
    void ResetDragMovement();
    /// Presses `button` for the rest of this frame and all of the next.
    void SimulateInputButton(const std::string& button);
    /// Holds `axis` at `value` until StopSimulatingInput.
    void SimulateInputAxis(const std::string& axis, float value);
    void SimulateInput(SimulateInputType input, const std::string& axis, float value);
    void StopSimulatingInput();
    void EndConversation() { inConversation = false; }
    void OnGrabMoveable(DragBase* dragBase);
    void OnDropMoveable(DragBase* dragBase);
    /// Drops every object the pointer holds.
    void LetGo();

    // Input wrappers ----------------------------------------------------------------------------
    /// An empty or undefined name is not pressed; an undefined one is reported when `showError`.
    bool InputGetButtonDown(std::string_view axis, bool showError = false) const;
    bool InputGetButtonUp(std::string_view axis) const;
    bool InputGetButton(std::string_view axis) const;
    float InputGetAxis(std::string_view axis) const;
    float InputGetAxisRaw(std::string_view axis) const;
    bool InputGetMouseButton(int32_t button) const;
    bool InputGetMouseButtonDown(int32_t button) const;
    /// The screen centre while `_cursorIsLocked`.
    Engine::Vector2 InputMousePosition(bool _cursorIsLocked) const;
    /// The pointer's movement this frame while `_cursorIsLocked`, else zero.
    Engine::Vector2 InputGetFreeAim(bool _cursorIsLocked) const;
    int32_t InputTouchCount() const;
    /// (0, 0) for an index at or above the touch count.
    Engine::Vector2 InputTouchPosition(int32_t index) const;
    Engine::Vector2 InputTouchDeltaPosition(int32_t index) const;
    Engine::TouchPhase InputTouchPhase(int32_t index) const;
    bool InputAnyKey() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateTimeCurve();
    void UpdateCursorLock();
    void UpdateTouchInput(const StateHandler& handler, const SettingsManager& settings);
    void UpdatePointerInput(const StateHandler& handler, const SettingsManager& settings);
    void UpdateFreeAim(const SettingsManager& settings);
    void ConsiderClick();
    /// Remembers this frame's click for ClickedRecently, or lets the memory fade.
    void SetDoubleClickState();
    void SetDragState(const StateHandler& handler, const SettingsManager& settings);
    void SetTwoFingerDragState(const StateHandler& handler, const SettingsManager& settings);
    /// The main camera follows a drag-controlled game camera and the camera system is on.
    bool AttachedToDragCamera(const StateHandler& handler) const;
    /// What a held pointer drags while a drag camera is attached.
    DragState CameraDragState(const SettingsManager& settings) const;
    bool CanDragCameraOverHotspot(const SettingsManager& settings) const;
    void ChangeDragState(DragState newState);
    void FinishPointer();
    void UpdateDrag();
    void UpdateDragLine();
    void LogFrameState() const;
    /// An axis from simulation, the override hook or the engine (`engineRead`), in that order.
    float ReadAxis(std::string_view axis, float (*engineRead)(std::string_view)) const;
    bool Simulating(SimulateInputType kind, std::string_view name) const;

    /// The mouse state before this frame's branch ran.
    MouseState previousMouseState_ = MouseState::Normal;
    /// A finger or the primary button is down this frame.
    bool pointerDown_ = false;
    /// The touch on the screen was considered for a click in the frame it began.
    bool touchClickedOnBegin_ = false;
    /// The raw pointer of the previous frame, for locked-cursor free aim.
    Engine::Vector2 lastRawPointer_{};
    Engine::Vector2 rawPointerDelta_{};
    uint64_t simulatedFrame_ = 0;
    bool simulating_ = false;
    bool runToggled_ = false;
    EventSubscription grabMoveable_;
    EventSubscription dropMoveable_;
};

}  // namespace Vela
