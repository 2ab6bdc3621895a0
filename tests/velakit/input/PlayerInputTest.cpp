// The frame's input model from scripted touches and pointer input: click timers, double taps,
// holds and drags, the second finger, cursor dragging by touch, the screen edges, the last-click
// memory, the input wrappers and the grab events; and a script replayed as window events giving
// the same frames.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/core/Log.h"
#include "engine/input/HeadlessInput.h"
#include "engine/input/InputSettings.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "tests/velakit/actions/TestActions.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/movables/DragBase.h"

namespace {

using Engine::TouchPhase;
using Vela::DragState;
using Vela::KickStarter;
using Vela::MouseState;

// 40 frames a second: the Part's 0.05 s, 0.1 s and 0.3 s are 2, 4 and 12 frames.
constexpr double kFrame = 0.025;
// The middle of the 1280 by 720 screen these tests run on, so a step that gives no position lies
// well away from the edges.
constexpr float kX = 640;
constexpr float kY = 360;

// Turns a state into one character, so a run of frames can be compared as a string in which the
// index is the frame. States without a letter of their own become a dot.
char Letter(MouseState state) {
    switch (state) {
        case MouseState::SingleClick:
            return 'S';
        case MouseState::RightClick:
            return 'R';
        case MouseState::DoubleClick:
            return 'D';
        case MouseState::HeldDown:
            return 'H';
        case MouseState::LetGo:
            return 'L';
        default:
            return '.';
    }
}

char Letter(DragState state) {
    switch (state) {
        case DragState::None:
            return '.';
        case DragState::Player:
            return 'P';
        case DragState::Moveable:
            return 'M';
        // A drag state the tests do not expect shows as a question mark, not a dot, so it cannot
        // pass for "nothing dragged".
        default:
            return '?';
    }
}

// One finger event, `frame` counted from the start of the timeline.
struct Step {
    int frame;
    int id;
    TouchPhase phase;
    float x = kX;
    float y = kY;
};

class PlayerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelaTest::RegisterTypesOnce();
        Engine::RuntimeConfig config = VelaTest::ContentConfig("input");
        config.fixedFrameSeconds = kFrame;
        runtime = std::make_unique<Engine::Runtime>(config);
        ASSERT_TRUE(runtime->Scenes().Load("Touch"));
        // The scene gets two frames to start up before the tests take its managers. The first
        // frame a test ticks itself is therefore frame 3.
        runtime->Tick(2);
        // Borrowed pointers into the running scene. They are fetched again on each SetUp, so a
        // copy kept across Restart would dangle.
        input = KickStarter::playerInput();
        settings = KickStarter::settingsManager();
        ASSERT_TRUE(input != nullptr && settings != nullptr);
    }
    void TearDown() override { runtime.reset(); }
    /// A fresh runtime, for tables whose rows each need one.
    void Restart() {
        // Destroys the old runtime before SetUp builds the next. Without this, the assignment in
        // SetUp would construct the new one while the old one was still alive.
        runtime.reset();
        SetUp();
    }

    /// Installs the script, with frames counted from the next tick.
    void Play(const std::vector<Step>& steps) {
        // The next Tick runs frame FrameCount() + 1, so a step with frame 0 is seen by the very
        // next Tick. Straight after SetUp the count is 2 and the base is 3.
        const uint64_t base = Engine::Time::FrameCount() + 1;
        Engine::ScriptedInput script;
        for (const Step& s : steps) {
            script.AddTouch(base + static_cast<uint64_t>(s.frame), s.id, s.phase, s.x, s.y);
        }
        Install(std::move(script));
    }
    void Install(Engine::ScriptedInput script) {
        runtime->SetInput(std::make_unique<Engine::HeadlessInput>(std::move(script)));
        // The button bindings belong to the input service, so a newly installed one needs them
        // loaded again. Input() already returns the new service here, which is why this follows
        // SetInput.
        runtime->Input()->SetSettings(
            Engine::InputSettings::LoadFile((VelaTest::DataRoot("input") / "input.json").string()));
    }
    /// Ticks `frames` frames; one letter per frame for the mouse and the drag state.
    void Record(int frames, std::string& mouse, std::string& drag) {
        // Reads the states after each Tick, so the letter at index i shows the result of frame i.
        // Letters are appended, so callers pass in empty strings.
        for (int i = 0; i < frames; ++i) {
            runtime->Tick();
            mouse += Letter(input->GetMouseState());
            drag += Letter(input->GetDragState());
        }
    }

    std::unique_ptr<Engine::Runtime> runtime;
    Vela::PlayerInput* input = nullptr;
    Vela::SettingsManager* settings = nullptr;
};

// A touch that begins on one frame and ends on the next. Gaps between taps are counted from start
// to start: Tap(0) and Tap(4) are 4 * 0.025 = 0.1 s apart.
std::vector<Step> Tap(int frame, int id = 0, float x = kX, float y = kY) {
    return {{frame, id, TouchPhase::Began, x, y}, {frame + 1, id, TouchPhase::Ended, x, y}};
}

// Gives just the two ends of the touch; the input has to keep the finger down through the frames
// between, for which the script has no event.
std::vector<Step> Hold(int from, int to, int id = 0) {
    return {{from, id, TouchPhase::Began}, {to, id, TouchPhase::Ended}};
}

// Appends without sorting. Join(Hold(0, 8), Tap(3, 1)) lists frames 0, 8, 3, 4, so the script has
// to accept touches added out of frame order.
std::vector<Step> Join(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(PlayerInputTest, TouchTimelinesGiveTheFramesMouseAndDragStates) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool dragsCursor;
        Vela::MovementMethod movement;
        std::string mouse;
        std::string drag;  // empty: nothing is dragged
        bool inCutscene = false;
    };
    using Vela::MovementMethod;
    // Each expected string is also the length of the run, one letter per frame. In "SHHR.HHHL.."
    // the second finger lands on frame 3 and gives R, the held state returns on frame 5, and the
    // first finger lifts on frame 8. With cursor dragging, a 6-frame touch gives L on frame 6 and
    // its click on frame 7, since a touch that may become a drag cannot count as a click until it
    // has ended.
    const Case cases[] = {
        {"taps 0.05 s apart: the second is ignored", Join(Tap(0), Tap(2)), false,
         MovementMethod::None, "S.......", ""},
        {"taps 0.1 s apart: a double click", Join(Tap(0), Tap(4)), false, MovementMethod::None,
         "S...D...", ""},
        {"taps 0.3 s apart: a new single click", Join(Tap(0), Tap(12)), false, MovementMethod::None,
         "S...........S...", ""},
        {"a held finger lets go when it lifts", Hold(0, 10), false, MovementMethod::None,
         "SHHHHHHHHHL..", ""},
        {"a held finger dragging the player lifts to nothing", Hold(0, 10), false,
         MovementMethod::Direct, "SHHHHHHHHH...", ".PPPPPPPPPP.."},
        {"a second finger right-clicks", Join(Hold(0, 8), Tap(3, 1)), false, MovementMethod::None,
         "SHHR.HHHL..", ""},
        {"cursor dragging: a 0.15 s touch clicks the frame after it ends", Hold(0, 6), true,
         MovementMethod::None, ".HHHHHLS..", ""},
        {"cursor dragging: a 0.5 s touch does not click", Hold(0, 20), true, MovementMethod::None,
         ".HHHHHHHHHHHHHHHHHHHL...", ""},
        {"cursor dragging in a cutscene: a quick tap clicks once, as it begins", Hold(0, 4), true,
         MovementMethod::None, "SHHHL....", "", true},
        {"cursor dragging in a cutscene: taps 0.1 s apart double-click", Join(Tap(0), Tap(4)), true,
         MovementMethod::None, "S...D....", "", true},
    };
    for (const Case& c : cases) {
        // Click timers, settings and cutscene mode would carry over from row to row. The restart
        // comes first because everything set below belongs to the new runtime.
        Restart();
        Vela::KickStarter::stateHandler()->SetEnforceCutsceneMode(c.inCutscene);
        settings->touchDragsCursor = c.dragsCursor;
        settings->movementMethod = c.movement;
        Play(c.steps);
        std::string mouse;
        std::string drag;
        Record(static_cast<int>(c.mouse.size()), mouse, drag);
        EXPECT_EQ(mouse, c.mouse) << c.what;
        // An empty drag column is widened to as many dots as there are frames, so those rows still
        // check that no frame drags anything.
        EXPECT_EQ(drag, c.drag.empty() ? std::string(c.mouse.size(), '.') : c.drag) << c.what;
    }
}

TEST_F(PlayerInputTest, ADraggedCursorMovesOnlyAfterTheThresholdAndStaysOnScreen) {
    settings->touchDragsCursor = true;
    // Starts 80 pixels short of the right edge, so that a modest drag is enough to reach the
    // clamp.
    input->mousePosition = {1200, 360};
    // Moving from the first frame: only the moves after 0.2 s of touch count.
    std::vector<Step> steps{{0, 0, TouchPhase::Began, 100, 100}};
    // The finger moves 20 pixels a frame, from x = 120 on frame 1 to 340 on frame 12.
    for (int f = 1; f <= 12; ++f) {
        steps.push_back({f, 0, TouchPhase::Moved, 100.0f + 20.0f * static_cast<float>(f), 100});
    }
    steps.push_back({13, 0, TouchPhase::Ended, 340, 100});
    Play(steps);
    // Runs frames 0 to 7, which is 8 * 0.025 = 0.2 s of touch. The finger has moved 140 pixels by
    // then, and none of it may reach the cursor.
    runtime->Tick(8);
    EXPECT_EQ(input->GetMousePosition().x, 1200) << "within the threshold the cursor stays put";
    // Runs frames 8 to 14, past the lift on frame 13. The moves on frames 8 to 12 add up to 100
    // pixels, more than the 80 left, so the cursor stops at 1280 and not 1300.
    runtime->Tick(7);
    EXPECT_EQ(input->GetMousePosition().x, 1280) << "clamped at the right edge";
    EXPECT_TRUE(input->IsMouseOnScreen());
}

TEST_F(PlayerInputTest, OnlyAPointerWithinTheScreenIncludingItsEdgesIsOnScreen) {
    struct Case {
        float x;
        float y;
        bool onScreen;
    };
    const Case cases[] = {
        {640, 360, true},   {1280, 720, true}, {0, 0, true},
        {1281, 360, false}, {-1, 360, false},  {640, 721, false},
    };
    std::vector<Step> steps;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // Gives each position three frames: the tap begins, ends, and leaves one idle frame. The
        // loop below ticks 1 + 2 frames per row to stay in step.
        steps = Join(steps, Tap(3 * i, 0, cases[i].x, cases[i].y));
    }
    Play(steps);
    for (const Case& c : cases) {
        // This tick is the frame on which the row's tap begins, so the pointer is at the row's
        // position when it is checked.
        runtime->Tick();
        EXPECT_EQ(input->IsMouseOnScreen(), c.onScreen) << c.x << ", " << c.y;
        // The inverted position is not clamped: y = 721 gives -1.
        EXPECT_EQ(input->GetInvertedMouse().y, 720 - c.y);
        runtime->Tick(2);
    }
}

TEST_F(PlayerInputTest, ClickedRecentlyLastsTheClickDelayOfGameTime) {
    // The memory falls once per frame by scaled time: at half speed it lasts twice the frames.
    struct Case {
        float scale;
        size_t frames;
    };
    // The delay is 12 * 0.025 = 0.3 s. At scale 0.5 each frame takes off 0.0125 s, so it lasts 24
    // frames.
    for (const Case c : {Case{1.0f, 12}, Case{0.5f, 24}}) {
        Restart();
        input->SetTimeScale(c.scale);
        Play(Tap(0));
        std::vector<bool> recent;
        for (int f = 0; f < 30; ++f) {
            runtime->Tick();
            recent.push_back(input->ClickedRecently(false));
            // A single click must not be remembered as a double one on any frame.
            EXPECT_FALSE(input->ClickedRecently(true));
        }
        // Index frames - 1 is the last frame sure to be inside the delay, and frames + 1 is surely
        // outside. The frame between is not checked, because rounding in the repeated subtraction
        // may end the delay on either side of it.
        EXPECT_TRUE(recent[c.frames - 1]) << "scale " << c.scale;
        EXPECT_FALSE(recent[c.frames + 1]) << "scale " << c.scale;
    }

    Restart();
    Play(Join(Tap(0), Tap(4)));
    // Runs frames 0 to 4 and so stops on the very frame where the second tap makes the double
    // click.
    runtime->Tick(5);
    EXPECT_TRUE(input->LastClickWasDouble());
    EXPECT_TRUE(input->ClickedRecently(true));
    EXPECT_FALSE(input->ClickedRecently(false)) << "false after a double click";
}

TEST_F(PlayerInputTest, PointerInputClicksHoldsAndRightClicks) {
    settings->inputMethod = Vela::InputMethod::MouseAndKeyboard;
    // The same frame base as in Play, which is not used here because it can add nothing but
    // touches.
    const uint64_t base = Engine::Time::FrameCount() + 1;
    Engine::ScriptedInput script;
    script.AddPointer(base, 100, 200, 0, true);
    script.AddPointer(base + 6, 100, 200, 0, false);
    script.AddButton(base + 8, "InteractionB", true);
    script.AddButton(base + 9, "InteractionB", false);
    Install(std::move(script));
    std::string mouse;
    std::string drag;
    Record(10, mouse, drag);
    // Button 0 goes down on frame 0 and up on frame 6, giving S, five H and L. InteractionB on
    // frame 8 gives the R, and its release on frame 9 gives nothing.
    EXPECT_EQ(mouse, "SHHHHHL.R.");
    // The position outlasts the release of the button.
    EXPECT_EQ(input->GetMousePosition(), (Engine::Vector2{100, 200}));
}

TEST_F(PlayerInputTest, WrappersAnswerFromTheirHooksAndRefuseUnknownButtons) {
    Engine::ScriptedInput script;
    script.AddButton(Engine::Time::FrameCount() + 1, "InteractionA", true);
    script.AddTouch(Engine::Time::FrameCount() + 1, 0, TouchPhase::Began, 10, 20);
    Install(std::move(script));
    runtime->Tick();

    // The press was scripted for the frame just ticked. No further tick comes before the hooks are
    // tried, so it still counts as down there.
    EXPECT_TRUE(input->InputGetButtonDown("InteractionA", true));
    EXPECT_EQ(input->InputTouchPosition(0), (Engine::Vector2{10, 20}));
    EXPECT_EQ(input->InputTouchPosition(1), (Engine::Vector2{})) << "beyond the touch count";
    {
        Engine::LogCapture log;
        // An empty name is refused without a warning even when warnings are asked for. An unknown
        // name warns only if the second argument is true, so the count of zero has to be checked
        // before the last call.
        EXPECT_FALSE(input->InputGetButtonDown("", true));
        EXPECT_FALSE(input->InputGetButtonDown("Jump", false));
        EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0u);
        EXPECT_FALSE(input->InputGetButtonDown("Jump", true));
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "'Jump'"));
    }

    // A set hook replaces the engine's answer completely. "Jump" now succeeds though it has no
    // binding, and InteractionA is refused though the script still has it down.
    input->InputGetButtonDownDelegate = [](std::string_view name) { return name == "Jump"; };
    // The position wrapper checks the index against the touch count, so the count is hooked as
    // well. With a count of 2, index 1 gets through to the position hook and gives (1, 1).
    input->InputTouchCountDelegate = [] { return 2; };
    input->InputTouchPositionDelegate = [](int32_t i) { return Engine::Vector2{1, float(i)}; };
    EXPECT_TRUE(input->InputGetButtonDown("Jump", true));
    EXPECT_FALSE(input->InputGetButtonDown("InteractionA"));
    EXPECT_EQ(input->InputTouchPosition(1), (Engine::Vector2{1, 1}));
    // Unhooked so that the checks below get the input's own answers.
    input->InputGetButtonDownDelegate = nullptr;
    input->InputTouchCountDelegate = nullptr;
    input->InputTouchPositionDelegate = nullptr;

    // A simulated press lasts the rest of its frame and the next one.
    input->SimulateInputButton("Menu");
    EXPECT_TRUE(input->InputGetButtonDown("Menu"));
    runtime->Tick();
    EXPECT_TRUE(input->InputGetButton("Menu"));
    runtime->Tick();
    EXPECT_FALSE(input->InputGetButton("Menu"));
}

TEST_F(PlayerInputTest, AGrabbedObjectIsDraggedUntilTheFingerLifts) {
    auto* crate = runtime->World().CreateObject("Crate")->AddComponent<Vela::DragBase>();
    // The grab arrives as an event and takes hold at once, before any finger is down.
    KickStarter::eventManager()->Call_OnGrabMoveable(crate);
    EXPECT_TRUE(input->IsDragObjectHeld(crate));
    Play(Hold(0, 4));
    std::string mouse;
    std::string drag;
    Record(5, mouse, drag);
    // The lift on frame 4 ends the drag and shows as a dot in both strings. While something is
    // dragged, the lift gives no L.
    EXPECT_EQ(mouse, "SHHH.");
    EXPECT_EQ(drag, ".MMM.");
    EXPECT_FALSE(input->IsDragObjectHeld()) << "lifting the finger lets go";

    KickStarter::eventManager()->Call_OnGrabMoveable(crate);
    // The drop event lets go by itself, with no finger involved.
    KickStarter::eventManager()->Call_OnDropMoveable(crate);
    EXPECT_FALSE(input->IsDragObjectHeld());
    input->SetEnabled(false);
    KickStarter::eventManager()->Call_OnGrabMoveable(crate);
    EXPECT_FALSE(input->IsDragObjectHeld()) << "a disabled input does not listen";
}

TEST_F(PlayerInputTest, EndCutsceneEndsTheCutsceneUnlessItsPressSkippedTheMovie) {
    struct Case {
        const char* skipMovieKey;
        std::vector<std::string> pressed;
        bool cutsceneEnds;
    };
    // One press must not do two jobs. In the third row the movie key is EndCutscene itself, so the
    // movie takes the press and the cutscene goes on. In the first row the movie has its own key,
    // so EndCutscene still ends the cutscene.
    const Case cases[] = {
        {"SkipMovie", {"SkipMovie", "EndCutscene"}, true},
        {"SkipMovie", {"SkipMovie"}, false},
        {"EndCutscene", {"EndCutscene"}, false},
        {"", {"EndCutscene"}, true},
    };
    for (const Case& c : cases) {
        Restart();
        auto* cutscene = runtime->World().CreateObject("Intro")->AddComponent<Vela::Cutscene>();
        cutscene->actions = {std::make_shared<VelaTest::TestHold>()};
        cutscene->Interact();
        // One frame for the cutscene to take over the game state. The assertion below makes sure
        // there is a running cutscene to end.
        runtime->Tick();
        ASSERT_EQ(KickStarter::stateHandler()->gameState(), Vela::GameState::Cutscene);

        int skips = 0;
        Vela::EventSubscription skipped =
            Vela::EventManager::OnSkipCutscene.Add([&skips] { ++skips; });
        input->skipMovieKey = c.skipMovieKey;
        // Reports the row's buttons as pressed on each frame it is asked about, so exactly one
        // tick follows. It refers to the row by reference and is removed before the row ends.
        input->InputGetButtonDownDelegate = [&c](std::string_view name) {
            return std::find(c.pressed.begin(), c.pressed.end(), name) != c.pressed.end();
        };
        runtime->Tick();
        EXPECT_EQ(skips, c.cutsceneEnds ? 1 : 0) << c.skipMovieKey << " with " << c.pressed.size();
        // The key is cleared whether or not the cutscene ended. The last row starts with an empty
        // key, so this tells something in the first three.
        EXPECT_TRUE(input->skipMovieKey.empty()) << "a movie skip is taken once";
        input->InputGetButtonDownDelegate = nullptr;
    }
}

TEST_F(PlayerInputTest, ATimeCurveSetsTheTimeScaleUntilItsLastKey) {
    // Falls from 1 at 0 s to 0.5 at 0.1 s, which is 4 frames at full speed.
    input->SetTimeCurve(Engine::AnimationCurve::Linear(0, 1, 0.1f, 0.5f));
    // Two frames are at most 0.05 s, short of the last key, so the scale has to lie strictly
    // between the two ends.
    runtime->Tick(2);
    const float during = Engine::Time::TimeScale();
    EXPECT_LT(during, 1.0f);
    EXPECT_GT(during, 0.5f);
    // Even counted at half speed, ten frames are 0.125 s, which is past the last key. The last
    // value then stays as the plain time scale once the curve is gone.
    runtime->Tick(10);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
    EXPECT_EQ(input->timeScale, 0.5f);
    EXPECT_TRUE(input->timeCurve.keys.empty()) << "the curve is dropped after its last key";
}

TEST_F(PlayerInputTest, ALockedCursorSitsMidScreenAndWarnsOutsideFirstPerson) {
    Engine::LogCapture log;
    input->forceGameplayCursor = Vela::ForceGameplayCursor::KeepLocked;
    // Called by hand because the start-up check already ran in SetUp, before the cursor was set to
    // locked.
    input->OnInitGameEngine();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Starting a non-First Person game with a locked cursor - is this "
                             "correct?"));
    runtime->Tick();
    EXPECT_TRUE(input->IsCursorLocked());
    EXPECT_EQ(input->GetMousePosition(), (Engine::Vector2{640, 360}));

    // Drops the first warning, so the count below covers the second start alone: the same locked
    // cursor, now in first person.
    log.Clear();
    settings->movementMethod = Vela::MovementMethod::FirstPerson;
    input->OnInitGameEngine();
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0u);
}

}  // namespace

namespace {

// Plays a script as the events a window would deliver for it: finger 0 is the mouse (its
// primary button and motion), other fingers are touch-screen fingers, named buttons are their
// first key, and pointer events are the mouse's own.
class WindowEvents {
public:
    // Keeps references to both, so the input service and the script must outlive this object.
    WindowEvents(Engine::SdlInput& input, const Engine::ScriptedInput& script)
        : input_(input), script_(script) {}

    /// Sends every event up to `frame` not sent yet.
    void SendUntil(uint64_t frame) {
        const auto& events = script_.Events();
        // Relies on the script's events being in frame order, since it stops at the first later
        // one. The index moves on with each send, so no event goes out twice.
        while (next_ < events.size() && events[next_].frame <= frame) {
            Send(events[next_++]);
        }
    }

private:
    void Send(const Engine::ScriptedInput::Event& e) {
        using Kind = Engine::ScriptedInput::EventKind;
        SDL_Event sdl{};
        switch (e.kind) {
            case Kind::Touch:
                // An event may come without a position, as a lift can. The finger's last known
                // place is used then.
                if (e.hasPosition) {
                    at_[e.touchId] = e.position;
                }
                e.touchId == 0 ? SendMouseTouch(e.phase, at_[0]) : SendFinger(e, at_[e.touchId]);
                return;
            case Kind::Button: {
                // Looks the key up in the service's own settings, so these must be installed
                // before the first button event is sent.
                const auto* binding = input_.Settings().FindButton(e.name);
                ASSERT_NE(binding, nullptr) << e.name;
                sdl.type = e.down ? SDL_KEYDOWN : SDL_KEYUP;
                sdl.key.keysym.sym = Engine::SdlInput::KeyCodeFor(binding->keys.front());
                break;
            }
            case Kind::Pointer:
                // The motion goes out before the button, so the press lands at the new place. A
                // button event without a position uses the last pointer place.
                if (e.hasPosition) {
                    pointer_ = e.position;
                    SendMouse(SDL_MOUSEMOTION, 0, pointer_);
                }
                if (e.pointerButton >= 0) {
                    SendMouse(e.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP,
                              e.pointerButton == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE,
                              pointer_);
                }
                // The wheel and key cases fall through to the shared HandleEvent below. The other
                // cases have already sent their events and return, so that no empty event follows.
                if (e.scroll != 0) {
                    sdl.type = SDL_MOUSEWHEEL;
                    sdl.wheel.preciseY = e.scroll;
                    break;
                }
                return;
            default:
                FAIL() << "no window event for this script event";
        }
        input_.HandleEvent(sdl);
    }
    void SendMouseTouch(TouchPhase phase, Engine::Vector2 at) {
        // Finger 0 and the pointer are the same mouse here, so a later pointer button without a
        // position lands where the finger last was.
        pointer_ = at;
        const bool move = phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
        // A stationary finger is sent as a motion to the same place. Any phase other than a move
        // or Began releases the button.
        SendMouse(move ? SDL_MOUSEMOTION
                       : (phase == TouchPhase::Began ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP),
                  SDL_BUTTON_LEFT, at);
    }
    // Window coordinates count rows from the top.
    void SendMouse(uint32_t type, uint8_t button, Engine::Vector2 at) {
        SDL_Event sdl{};
        sdl.type = type;
        const int x = static_cast<int>(at.x);
        // Flips script rows, counted from the bottom, into window rows: at height 720, y = 0
        // becomes 719 and y = 719 becomes 0.
        const int y = Engine::Screen::Height() - 1 - static_cast<int>(at.y);
        // SDL_Event is a union, so the coordinates have to go into the member that belongs to the
        // event's type.
        if (type == SDL_MOUSEMOTION) {
            sdl.motion.x = x;
            sdl.motion.y = y;
        } else {
            sdl.button.button = button;
            sdl.button.x = x;
            sdl.button.y = y;
        }
        input_.HandleEvent(sdl);
    }
    // Fingers are given across the window from its top-left corner, 0..1.
    void SendFinger(const Engine::ScriptedInput::Event& e, Engine::Vector2 at) {
        SDL_Event sdl{};
        sdl.type = e.phase == TouchPhase::Began
                       ? SDL_FINGERDOWN
                       : (e.phase == TouchPhase::Ended ? SDL_FINGERUP : SDL_FINGERMOTION);
        // One device number serves for all fingers; fingerId tells them apart.
        sdl.tfinger.touchId = 1;
        sdl.tfinger.fingerId = e.touchId;
        sdl.tfinger.x = at.x / static_cast<float>(Engine::Screen::Width());
        // Flipped as a fraction, without the one-row step used for the mouse: at height 720, y =
        // 180 becomes 0.75.
        sdl.tfinger.y = 1.0f - at.y / static_cast<float>(Engine::Screen::Height());
        input_.HandleEvent(sdl);
    }

    Engine::SdlInput& input_;
    const Engine::ScriptedInput& script_;
    size_t next_ = 0;
    // The last place of each finger, by touch id. A finger that has had no position yet reads as
    // (0, 0).
    std::map<int32_t, Engine::Vector2> at_;
    Engine::Vector2 pointer_{};
};

// Everything a frame's input shows, the framework's and the engine's, as one line.
std::string FrameLine(const Vela::PlayerInput& player, const Engine::InputService& engine) {
    std::ostringstream line;
    // The two state letters must stay first, because the replay test cuts them out as the first
    // two characters.
    line << Letter(player.GetMouseState()) << Letter(player.GetDragState()) << " mouse "
         << player.GetMousePosition().x << "," << player.GetMousePosition().y << " |";
    for (int32_t i = 0; i < engine.TouchCount(); ++i) {
        const Engine::Touch t = engine.GetTouch(i);
        line << " " << t.fingerId << ":" << static_cast<int>(t.phase) << "@" << t.position.x << ","
             << t.position.y << "d" << t.deltaPosition.x << "," << t.deltaPosition.y;
    }
    line << " | pointer " << engine.PointerPosition().x << "," << engine.PointerPosition().y;
    for (int32_t b = 0; b < 3; ++b) {
        // Three digits per button, 0 or 1: held, went down, went up.
        line << " " << engine.PointerButton(b) << engine.PointerButtonDown(b)
             << engine.PointerButtonUp(b);
    }
    line << " | end " << engine.Button("EndCutscene") << engine.ButtonDown("EndCutscene")
         << engine.ButtonUp("EndCutscene") << " a " << engine.ButtonDown("InteractionA")
         << engine.ButtonUp("InteractionA") << " scroll " << engine.ScrollDelta().y << " any "
         << engine.AnyKey();
    return line.str();
}

// The scripted replay and the window run one input state machine: the same input, as a script
// or as the window's mouse, finger, key and wheel events, gives the same frames.
TEST_F(PlayerInputTest, AScriptAndTheSameInputAsWindowEventsGiveTheSameFrames) {
    const Engine::ScriptedInput script = Engine::ScriptedInput::LoadFile(
        (VelaTest::DataRoot("input") / "window-replay.json").string());
    ASSERT_TRUE(script.Errors().empty()) << script.Errors().front();
    // Five frames beyond the last event, so what follows a final release is compared too.
    const uint64_t lastFrame = script.LastFrame() + 5;

    struct Case {
        const char* what;
        Vela::MovementMethod movement;
        bool dragsCursor;
        const char* mustShow;  // the states the run goes through, so the comparison means something
    };
    const Case cases[] = {
        {"taps, holds and a second finger", Vela::MovementMethod::None, false, "SDHLR"},
        {"dragging the player", Vela::MovementMethod::Direct, false, "SDHRP"},
        {"the cursor dragged by touch", Vela::MovementMethod::None, true, "SHL"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> runs[2];
        // Run 0 plays the script directly and run 1 sends it as window events. Both start from a
        // fresh runtime, so their frame counts begin alike.
        for (int window = 0; window < 2; ++window) {
            Restart();
            settings->movementMethod = c.movement;
            settings->touchDragsCursor = c.dragsCursor;
            std::optional<WindowEvents> events;
            if (window == 1) {
                auto sdl = std::make_unique<Engine::SdlInput>(nullptr);
                // The reference stays good after the move below: moving the unique_ptr passes on
                // ownership and leaves the object where it is.
                events.emplace(*sdl, script);
                runtime->SetInput(std::move(sdl));
                runtime->Input()->SetSettings(Engine::InputSettings::LoadFile(
                    (VelaTest::DataRoot("input") / "input.json").string()));
            } else {
                Install(script);
            }
            while (Engine::Time::FrameCount() < lastFrame) {
                if (events) {
                    // The events of the coming frame have to be waiting before Tick reads them,
                    // hence the + 1. Sent after the Tick, they would show up one frame late.
                    events->SendUntil(Engine::Time::FrameCount() + 1);
                }
                runtime->Tick();
                runs[window].push_back(FrameLine(*input, *runtime->Input()));
            }
        }
        // Fatal on a mismatch, because the loop below indexes both runs by the length of the
        // first.
        ASSERT_EQ(runs[0].size(), runs[1].size());
        std::string states;
        for (size_t f = 0; f < runs[0].size(); ++f) {
            // The index is shifted by 3 because SetUp has already used up frames 1 and 2.
            EXPECT_EQ(runs[0][f], runs[1][f]) << c.what << ", frame " << f + 3;
            // Collects the mouse and drag letters of the script run. The window run needs no
            // collecting, as it has just been compared line by line.
            states += runs[0][f].substr(0, 2);
        }
        // Each listed letter has to turn up at least once. P can come only from the drag state, so
        // the second row proves that the player was really dragged.
        for (const char* s = c.mustShow; *s != '\0'; ++s) {
            EXPECT_NE(states.find(*s), std::string::npos) << c.what << ": no " << *s;
        }
    }
}

}  // namespace
