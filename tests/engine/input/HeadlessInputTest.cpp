/*
 * Drives scripted input through a headless service one frame at a time and checks what a game
 * would read: touches, the pointer, buttons, axes and quit. A timeline is built in code or parsed
 * from JSON, given to a HeadlessInput, and Poll then moves that service to a frame before its
 * state is read. Presses, releases and touch movement belong to a single frame, so the tests poll
 * frame after frame without gaps. The script file tests also hold the error messages fixed, and
 * the last test reads through the static facade, whose installed service is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/HeadlessInput.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace Engine {
namespace {

// The parts of a touch that the tests compare, gathered so that a whole frame's touches can be
// checked against a list in one go.
struct TouchSeen {
    int32_t id;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

// Lets vectors of touches be compared. Positions are compared exactly, which works because the
// expected values, such as 12.5 and 37.5, are exact in a float.
bool operator==(const TouchSeen& a, const TouchSeen& b) {
    return a.id == b.id && a.phase == b.phase && a.position == b.position && a.delta == b.delta;
}

// GoogleTest finds this by its argument type and uses it to print a touch when a comparison fails.
// The phase is shown as its number.
void PrintTo(const TouchSeen& t, std::ostream* os) {
    *os << "{id " << t.id << ", phase " << static_cast<int>(t.phase) << ", (" << t.position.x
        << ", " << t.position.y << "), d(" << t.delta.x << ", " << t.delta.y << ")}";
}

// Keeps the order in which the service lists the touches, so a comparison also fails when the
// right touches come in the wrong order.
std::vector<TouchSeen> Touches(const InputService& input) {
    std::vector<TouchSeen> seen;
    for (int32_t i = 0; i < input.TouchCount(); ++i) {
        Touch t = input.GetTouch(i);
        seen.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
    }
    return seen;
}

// Leaves out "Fly" and "Strafe" on purpose: the test of unknown names relies on their absence.
InputSettings TestSettings() {
    InputSettings settings;
    settings.AddButton({"Jump", {"space"}});
    settings.AddButton({"InteractionA", {"mouse0"}});
    settings.AddAxis({"Horizontal", {"a"}, {"d"}});
    return settings;
}

using P = TouchPhase;

TEST(InputTimeline, TouchPhasesFrameByFrame) {
    ScriptedInput script;
    script.AddTouch(2, 0, P::Began, 10, 20);
    script.AddTouch(4, 0, P::Moved, 15, 20);
    // A tap spans two frames: it begins on frame 3 and ends on frame 4.
    script.AddTap(3, 1, 50, 60);
    // This event gives no position, and frame 6 expects the finger's last one, (15, 20), rather
    // than the origin.
    script.Add(
        {.frame = 6, .kind = ScriptedInput::EventKind::Touch, .touchId = 0, .phase = P::Ended});
    // Began and lifted within one frame: the start is still reported.
    script.AddTouch(8, 3, P::Began, 5, 5);
    script.AddTouch(8, 3, P::Canceled, 5, 5);
    HeadlessInput input(script);

    struct Frame {
        uint64_t frame;
        std::vector<TouchSeen> touches;
        bool pointerHeld;
        bool pointerDown;
        bool pointerUp;
        Vector2 pointer;
    };
    // The pointer follows the finger that went down first: the tap at (50, 60) leaves it at (10,
    // 20). After the lift it keeps its last place. A finger without an event in a frame is listed
    // as Stationary with no movement, and an ended one is gone from the next frame on.
    const Frame frames[] = {
        {1, {}, false, false, false, {0, 0}},
        {2, {{0, P::Began, {10, 20}, {0, 0}}}, true, true, false, {10, 20}},
        {3,
         {{0, P::Stationary, {10, 20}, {0, 0}}, {1, P::Began, {50, 60}, {0, 0}}},
         true,
         false,
         false,
         {10, 20}},
        {4,
         {{0, P::Moved, {15, 20}, {5, 0}}, {1, P::Ended, {50, 60}, {0, 0}}},
         true,
         false,
         false,
         {15, 20}},
        {5, {{0, P::Stationary, {15, 20}, {0, 0}}}, true, false, false, {15, 20}},
        {6, {{0, P::Ended, {15, 20}, {0, 0}}}, false, false, true, {15, 20}},
        {7, {}, false, false, false, {15, 20}},
        {8, {{3, P::Began, {5, 5}, {0, 0}}}, true, true, false, {5, 5}},
        {9, {{3, P::Canceled, {5, 5}, {0, 0}}}, false, false, true, {5, 5}},
        {10, {}, false, false, false, {5, 5}},
    };
    for (const Frame& f : frames) {
        input.Poll(f.frame);
        SCOPED_TRACE("frame " + std::to_string(f.frame));
        EXPECT_EQ(Touches(input), f.touches);
        EXPECT_EQ(input.PointerButton(0), f.pointerHeld);
        EXPECT_EQ(input.PointerButtonDown(0), f.pointerDown);
        EXPECT_EQ(input.PointerButtonUp(0), f.pointerUp);
        EXPECT_EQ(input.PointerPosition(), f.pointer);
    }
    // An index past the last touch gives a touch with finger id -1 instead of failing.
    EXPECT_EQ(input.GetTouch(0).fingerId, -1);
    // The cancel is seen on frame 9, but the last frame counts the events as written, and both of
    // finger 3's are on 8.
    EXPECT_EQ(script.LastFrame(), 8u);
}

TEST(InputTimeline, DragMovesInAStraightLineAndEndsAtTheTarget) {
    ScriptedInput script;
    // Four steps from (0, 0) to (100, 50) move 25 and 12.5 each. It begins on frame 1, moves on
    // frames 2 to 5 and lifts on frame 6.
    script.AddDrag(1, 2, {0, 0}, {100, 50}, 4);
    HeadlessInput input(script);
    const TouchSeen expected[] = {
        {2, P::Began, {0, 0}, {0, 0}},         {2, P::Moved, {25, 12.5f}, {25, 12.5f}},
        {2, P::Moved, {50, 25}, {25, 12.5f}},  {2, P::Moved, {75, 37.5f}, {25, 12.5f}},
        {2, P::Moved, {100, 50}, {25, 12.5f}}, {2, P::Ended, {100, 50}, {0, 0}},
    };
    uint64_t frame = 1;
    for (const TouchSeen& want : expected) {
        input.Poll(frame);
        EXPECT_EQ(Touches(input), std::vector<TouchSeen>{want}) << "frame " << frame;
        ++frame;
    }
    // Frame 7, one after the lift: the touch must be gone.
    input.Poll(frame);
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(script.LastFrame(), 6u);
}

TEST(InputTimeline, ButtonEdgesAxisHoldAndUnknownNames) {
    ScriptedInput script;
    script.AddButton(2, "Jump", true);
    script.AddButton(4, "Jump", false);
    // Pressed and released within one frame: both edges show, the button is not held.
    script.AddButton(6, "Jump", true);
    script.AddButton(6, "Jump", false);
    script.AddAxis(3, "Horizontal", 0.5f);
    script.AddAxis(5, "Horizontal", -2.0f);
    script.AddButton(2, "Fly", true);
    script.AddAxis(2, "Strafe", 1.0f);
    HeadlessInput input(script);
    input.SetSettings(TestSettings());

    struct Frame {
        bool held, down, up;
        float axis;
    };
    // An axis keeps its value until the next event for it, so 0.5 from frame 3 still holds on
    // frame 4. The -2 given on frame 5 is read as -1, the end of the range.
    const Frame frames[] = {
        {false, false, false, 0},   {true, true, false, 0},    {true, false, false, 0.5f},
        {false, false, true, 0.5f}, {false, false, false, -1}, {false, true, true, -1},
        {false, false, false, -1},
    };
    LogCapture log;
    // Entry 0 is frame 1, hence the + 1 when polling and in the trace.
    for (size_t i = 0; i < std::size(frames); ++i) {
        input.Poll(i + 1);
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(input.Button("Jump"), frames[i].held);
        EXPECT_EQ(input.AnyKey(), frames[i].held);
        EXPECT_EQ(input.ButtonDown("Jump"), frames[i].down);
        EXPECT_EQ(input.ButtonUp("Jump"), frames[i].up);
        EXPECT_EQ(input.Axis("Horizontal"), frames[i].axis);
        EXPECT_EQ(input.AxisRaw("Horizontal"), frames[i].axis);
        EXPECT_FALSE(input.Button("Fly"));
        EXPECT_EQ(input.Axis("Strafe"), 0.0f);
    }
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "button 'Fly' is not in the input settings"));
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "axis 'Strafe' is not in the input settings"));
    // Both unknown names are read on all seven frames, yet a name is warned about once, so the log
    // is not flooded.
    EXPECT_EQ(log.Count(LogSeverity::Warning), 2u);
}

TEST(InputScriptFile, GoodFileReplays) {
    LogCapture log;
    ScriptedInput script = ScriptedInput::LoadFile(VELA_TEST_DATA_DIR "/input/script.json");
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
    EXPECT_EQ(script.LastFrame(), 80u);

    HeadlessInput input(script);
    input.SetSettings(InputSettings::LoadFile(VELA_TEST_CONTENT_DIR "/input.json"));
    // Polls every frame, including those with no check, because edges and movement are relative to
    // the poll before.
    for (uint64_t frame = 1; frame <= script.LastFrame(); ++frame) {
        input.Poll(frame);
        SCOPED_TRACE("frame " + std::to_string(frame));
        switch (frame) {
            case 10:
                EXPECT_EQ(Touches(input), (std::vector<TouchSeen>{{0, P::Began, {640, 360}, {}}}));
                break;
            case 12:
                EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{20, 0}));
                break;
            case 20:
                EXPECT_EQ(input.GetTouch(0).phase, P::Ended);
                break;
            case 40:  // the drag reaches its target as the tap begins
                // Finger 1 is listed before finger 0 because it went down first; the order does
                // not follow the ids.
                EXPECT_EQ(Touches(input),
                          (std::vector<TouchSeen>{{1, P::Moved, {300, 100}, {20, 0}},
                                                  {0, P::Began, {200, 200}, {}}}));
                break;
            case 41:
                EXPECT_EQ(Touches(input), (std::vector<TouchSeen>{{1, P::Ended, {300, 100}, {}},
                                                                  {0, P::Ended, {200, 200}, {}}}));
                // Both fingers end here, and the pointer stays with the drag that began earlier
                // rather than the tap at (200, 200).
                EXPECT_EQ(input.PointerPosition(), (Vector2{300, 100}));
                break;
            case 50:
                EXPECT_TRUE(input.ButtonDown("InteractionA"));
                break;
            case 51:
                EXPECT_TRUE(input.ButtonUp("InteractionA"));
                break;
            case 60:
                EXPECT_EQ(input.Axis("Horizontal"), 1.0f);
                break;
            case 70:
                EXPECT_TRUE(input.PointerButtonDown(0));
                EXPECT_EQ(input.PointerPosition(), (Vector2{10, 20}));
                break;
            default:
                break;
        }
        // Quit is checked on every frame, so a request that came too early would fail as well.
        EXPECT_EQ(input.QuitRequested(), frame >= 80);
    }
}

TEST(InputScriptFile, BrokenEventsAreReportedAndSkipped) {
    LogCapture log;
    ScriptedInput script = ScriptedInput::LoadFile(VELA_TEST_DATA_DIR "/input/script_broken.json");
    // Pairs an event's index in the file with the text that must follow it in the message. Indexes
    // 4 and 10 have no entry, and the size check below allows no further errors.
    const std::pair<int, const char*> expected[] = {
        {0, ", field 'swipe': unknown field"},
        {1, ", field 'frame': missing (the frame it happens on)"},
        {2, ", field 'frame': must be at least 0"},
        {3, ", field 'touch.phase': \"jumped\" is not one of"},
        {5, ", field 'touch.x': missing"},
        {6, ", field 'drag.frames': must be at least 1"},
        {7, ", field 'down': missing"},
        {8, ": expected a JSON object"},
        {9, ", field 'value': expected a number"},
        // Frames beyond the limit, a tap or drag that would end beyond it, a drag that would
        // expand without bound, and numbers that are not finite as floats.
        {11, ", field 'frame': must be at most 10000000"},
        {12,
         ", field 'frame': ends on frame 10000001, after the last frame a script may name "
         "(10000000)"},
        {13, ", field 'frame': ends on frame 10000011"},
        {14, ", field 'drag.frames': must be at most 100000"},
        {15, ", field 'tap.x': must be a finite number, not 1e+300"},
        {16, ", field 'drag.to': x must be a finite number"},
        {17, ", field 'value': must be a finite number"},
        {18, ", field 'pointer.scroll': must be a finite number"},
    };
    // Must be an ASSERT: the loop reads Errors() by index, so a shorter list has to end the test
    // here.
    ASSERT_EQ(script.Errors().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const std::string& error = script.Errors()[i];
        const std::string fragment =
            "event " + std::to_string(expected[i].first) + expected[i].second;
        // The message must name the file as well as the event, and the same text must have reached
        // the error log.
        EXPECT_NE(error.find("script_broken.json"), std::string::npos) << error;
        EXPECT_NE(error.find(fragment), std::string::npos) << error << "\n  wanted: " << fragment;
        EXPECT_TRUE(log.Contains(LogSeverity::Error, fragment)) << fragment;
    }
    // Bad events are dropped one by one. Those that were good survive, so one mistake does not
    // cost the whole script.
    ASSERT_EQ(script.Events().size(), 2u);
    EXPECT_EQ(script.Events()[0].frame, 7u);
    EXPECT_TRUE(script.Events()[0].down);
    EXPECT_EQ(script.Events()[1].frame, 13u);
    EXPECT_EQ(script.LastFrame(), 13u);

    // Whole-file problems leave an empty timeline: broken JSON, no events list, a number too
    // large for a double, nesting deep enough to overflow a recursive walk.
    const std::string deep =
        "{\"events\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The order matters: the checks after the loop pick entries 3 and 4 by index.
    const std::string files[] = {
        "{\"events\": [",
        "{\"frames\": []}",
        "[]",
        R"({"events": [{"frame": 1, "tap": {"id": 0, "x": 9e339, "y": 0}}]})",
        deep,
    };
    for (const std::string& text : files) {
        // A new capture for each text, so a message logged for an earlier one cannot satisfy the
        // check.
        LogCapture fileLog;
        ScriptedInput bad = ScriptedInput::Parse(text, "bad.json");
        EXPECT_TRUE(bad.Empty()) << text;
        EXPECT_EQ(bad.LastFrame(), 0u);
        ASSERT_EQ(bad.Errors().size(), 1u) << text;
        EXPECT_TRUE(fileLog.Contains(LogSeverity::Error, "bad.json")) << text;
    }
    EXPECT_NE(ScriptedInput::Parse(files[3], "bad.json").Errors()[0].find("number overflow"),
              std::string::npos);
    EXPECT_NE(ScriptedInput::Parse(files[4], "bad.json").Errors()[0].find("nested more than 256"),
              std::string::npos);
    LogCapture missingLog;
    // A file that cannot be read gives a script with one error, and the log names the path.
    EXPECT_EQ(ScriptedInput::LoadFile("/nonexistent/input.json").Errors().size(), 1u);
    EXPECT_TRUE(missingLog.Contains(LogSeverity::Error, "/nonexistent/input.json"));
}

// Events may come in any order; they are sorted once (a stable sort: one frame's events keep
// the order they came in), however many there are. Inserting each in its place instead would
// shift every later event each time: with this many, minutes of work.
TEST(InputScriptFile, EventsInReverseOrderAreSortedOnce) {
    constexpr uint64_t kCount = 100000;
    ScriptedInput built;
    for (uint64_t frame = kCount; frame > 0; --frame) {
        built.AddButton(frame, "Jump", frame % 2 == 0);
    }
    // Added last but on frame 1, where "Jump" was added just before it. After the sort it must
    // stand second, which a sort that is not stable would not promise.
    built.AddButton(1, "Run", true);
    const std::vector<ScriptedInput::Event>& events = built.Events();
    ASSERT_EQ(events.size(), kCount + 1);
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                               [](const auto& a, const auto& b) { return a.frame < b.frame; }));
    EXPECT_EQ(events[0].name, "Jump");
    EXPECT_EQ(events[1].name, "Run");
    EXPECT_EQ(built.LastFrame(), kCount);

    // A file in reverse order, its events of one frame in file order.
    std::string text = R"({"events": [)";
    for (int frame = 500; frame > 0; --frame) {
        // The trailing comma is valid because one more event is added after the loop.
        text += R"({"frame": )" + std::to_string(frame) + R"(, "axis": "A", "value": 1},)";
    }
    text += R"({"frame": 1, "axis": "B", "value": 1}]})";
    ScriptedInput script = ScriptedInput::Parse(text, "reverse.json");
    // Reading Errors()[0] here is fine for an empty list, since GoogleTest evaluates the message
    // just when the check fails.
    ASSERT_TRUE(script.Errors().empty()) << script.Errors()[0];
    ASSERT_EQ(script.Events().size(), 501u);
    // Frame 1 holds A from the loop's last round and then B, so the first event of frame 2 is at
    // index 2.
    EXPECT_EQ(script.Events()[0].name, "A");
    EXPECT_EQ(script.Events()[1].name, "B");
    EXPECT_EQ(script.Events()[2].frame, 2u);
    EXPECT_EQ(script.LastFrame(), 500u);
}

TEST(InputScriptFile, StepIsTheFilesOrSixtyAFrameSecond) {
    LogCapture log;
    EXPECT_DOUBLE_EQ(ScriptedInput::Parse(R"({"events": []})", "a.json").Step(), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(ScriptedInput::Parse(R"({"step": 0.5, "events": []})", "b.json").Step(), 0.5);
    // A step of zero, a step that is not a number and one far too large are each refused with one
    // error, and the script falls back to 1/60.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"step": 0, "events": []})", "field 'step': must be a number of seconds"},
        {R"({"step": "fast", "events": []})", "field 'step': expected a number"},
        {R"({"step": 1e300, "events": []})", "field 'step': must be a number of seconds"},
    };
    for (const auto& [text, says] : bad) {
        ScriptedInput script = ScriptedInput::Parse(text, "c.json");
        EXPECT_DOUBLE_EQ(script.Step(), 1.0 / 60.0) << text;
        ASSERT_EQ(script.Errors().size(), 1u) << text;
        EXPECT_NE(script.Errors()[0].find(says), std::string::npos) << script.Errors()[0];
    }
}

TEST(InputFacade, ReadsTheInstalledServiceOrNothing) {
    // The service pointer is shared by the whole process, so it is cleared first rather than
    // relying on what ran before. With none installed, reads give neutral answers: no touches,
    // nothing pressed, the pointer at the origin.
    Input::SetService(nullptr);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_FALSE(Input::Button("Jump"));
    EXPECT_FALSE(Input::KnowsButton("Jump"));
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{0, 0}));

    ScriptedInput script;
    script.AddTap(1, 0, 30, 40);
    script.AddButton(1, "Jump", true);
    HeadlessInput input(script);
    input.SetSettings(TestSettings());
    Input::SetService(&input);
    // Polling goes to the service itself; the facade just reads the state it left.
    input.Poll(1);
    EXPECT_EQ(Input::Service(), &input);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::ButtonDown("Jump"));
    EXPECT_TRUE(Input::KnowsAxis("Horizontal"));
    // A finger going down also counts as pointer button 0, and it moves the pointer to the place
    // touched.
    EXPECT_TRUE(Input::PointerButtonDown(0));
    EXPECT_EQ(Input::PointerPosition(), (Vector2{30, 40}));
    // input is a local, so the facade must let go of it before the test returns, or it would keep
    // a pointer to a destroyed object.
    Input::SetService(nullptr);
    EXPECT_FALSE(Input::Button("Jump"));
}

}  // namespace
}  // namespace Engine
