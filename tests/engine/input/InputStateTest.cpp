// The one input state machine every backend feeds: the rules where a window and a script used to
// differ, each settled here once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputSettings.h"
#include "engine/input/InputState.h"

namespace Engine {
namespace {

using P = TouchPhase;
using R = InputState::TouchResult;

InputSettings Settings() {
    InputSettings settings;
    settings.AddButton({"Jump", {"space", "j"}});
    settings.AddButton({"Use", {"mouse0"}});
    settings.AddButton({"ZoomIn", {"wheel up"}});
    settings.AddAxis({"Horizontal", {"a"}, {"d"}});
    settings.AddAxis({"Zoom", {"wheel down"}, {"wheel up"}});
    return settings;
}

// "id phase" for each listed touch, then the pointer button 0 as held/down/up.
std::string Frame(const InputState& state) {
    std::string text;
    for (int32_t i = 0; i < state.TouchCount(); ++i) {
        text += std::to_string(state.GetTouch(i).fingerId) + "P" +
                std::to_string(static_cast<int>(state.GetTouch(i).phase)) + " ";
    }
    return text + (state.PointerButton(0) ? "h" : "-") + (state.PointerButtonDown(0) ? "d" : "-") +
           (state.PointerButtonUp(0) ? "u" : "-");
}

// A finger lifted and put down again between two frames (a quick second tap of the mouse, or a
// script that ends and begins a touch on one frame): the end is listed, then the new touch.
TEST(InputState, ATouchBegunAgainBeforeItsEndWasListedIsHeldBackAFrame) {
    InputState state;
    state.OnTouch(0, P::Began, Vector2{10, 10});
    state.StartFrame(0);
    EXPECT_EQ(Frame(state), "0P0 hd-");

    EXPECT_EQ(state.OnTouch(0, P::Ended, std::nullopt), R::Applied);
    EXPECT_EQ(state.OnTouch(0, P::Began, Vector2{20, 20}), R::Applied);
    EXPECT_EQ(state.OnTouch(0, P::Moved, Vector2{25, 20}), R::Applied) << "moves the new touch";
    state.StartFrame(0);
    EXPECT_EQ(Frame(state), "0P3 hdu") << "the pointer was let go and pressed again";
    EXPECT_EQ(state.GetTouch(0).position, (Vector2{10, 10}));

    state.StartFrame(0);
    EXPECT_EQ(Frame(state), "0P0 h--");
    EXPECT_EQ(state.GetTouch(0).position, (Vector2{25, 20}));
    EXPECT_EQ(state.PointerPosition(), (Vector2{25, 20}));

    EXPECT_EQ(state.OnTouch(0, P::Began, Vector2{}), R::AlreadyDown);
    EXPECT_EQ(state.OnTouch(4, P::Ended, std::nullopt), R::NotDown);
    for (int32_t id = 1; id < static_cast<int32_t>(InputState::kMaxTouches); ++id) {
        EXPECT_EQ(state.OnTouch(id, P::Began, Vector2{}), R::Applied);
    }
    EXPECT_EQ(state.OnTouch(99, P::Began, Vector2{}), R::TooMany);
    state.StartFrame(0);
    EXPECT_EQ(state.TouchCount(), static_cast<int32_t>(InputState::kMaxTouches));
}

// A named button's edges are the changes of its held state as the events come, whichever key or
// press they come from.
TEST(InputState, ButtonEdgesFollowTheHeldStateEventByEvent) {
    struct Event {
        const char* key;  // nullptr: the button's own press (a script's)
        bool down;
    };
    struct Case {
        const char* what;
        std::vector<Event> before;  // applied, then a frame
        std::vector<Event> events;  // applied, then the frame checked
        bool held, down, up;
    };
    const Case cases[] = {
        {"pressed and released in one frame",
         {},
         {{"space", true}, {"space", false}},
         false,
         true,
         true},
        {"released and pressed in one frame",
         {{"space", true}},
         {{"space", false}, {"space", true}},
         true,
         true,
         true},
        {"one of two held keys let go",
         {{"space", true}, {"j", true}},
         {{"j", false}},
         true,
         false,
         false},
        {"a key and the button's own press",
         {{nullptr, true}},
         {{"space", true}, {nullptr, false}},
         true,
         false,
         false},
        {"the last one let go",
         {{nullptr, true}, {"J", true}},
         {{nullptr, false}, {"j", false}},
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        InputState state;
        state.SetBindings(Settings());
        const auto apply = [&state](const std::vector<Event>& events) {
            for (const Event& e : events) {
                if (e.key != nullptr) {
                    state.OnKey(e.key, e.down);
                } else {
                    state.OnButton("Jump", e.down);
                }
            }
            state.StartFrame(0);
        };
        apply(c.before);
        apply(c.events);
        EXPECT_EQ(state.Button("Jump"), c.held) << c.what;
        EXPECT_EQ(state.ButtonDown("Jump"), c.down) << c.what;
        EXPECT_EQ(state.ButtonUp("Jump"), c.up) << c.what;
        EXPECT_EQ(state.AnyKey(), c.held) << c.what;
    }
}

// Whatever feeds it, a finger holds "mouse0" and a turn of the wheel holds "wheel up": a script's
// touches and scroll drive the bindings a window's mouse would.
TEST(InputState, TouchesAndTheWheelDriveTheirBindingsFromAnySource) {
    InputState state;
    state.SetBindings(Settings());
    state.OnTouch(3, P::Began, Vector2{5, 5});
    state.OnScroll({0, 1});
    state.StartFrame(0);
    EXPECT_TRUE(state.ButtonDown("Use"));
    EXPECT_TRUE(state.ButtonDown("ZoomIn"));
    EXPECT_EQ(state.Axis("Zoom"), 1.0f) << "the wheel is not eased";

    state.OnTouch(3, P::Ended, std::nullopt);
    state.StartFrame(0);
    EXPECT_TRUE(state.ButtonUp("Use"));
    EXPECT_TRUE(state.ButtonUp("ZoomIn"));
    EXPECT_EQ(state.Axis("Zoom"), 0.0f);

    // A key no binding can name still counts as a key held; a binding naming no key is warned of.
    state.OnKey("print screen", true);
    state.StartFrame(0);
    EXPECT_TRUE(state.AnyKey());
    LogCapture log;
    InputSettings odd;
    odd.AddButton({"Fly", {"wings"}});
    state.SetBindings(odd);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "Input 'Fly' names the unknown key 'wings'"));
}

// Keys ease an axis; a value given directly (a script's, a stick's) does not; the two add up.
TEST(InputState, KeysEaseAnAxisAndGivenValuesDoNot) {
    InputState state;
    state.SetBindings(Settings());
    struct Step {
        const char* key;
        bool down;
        float value;  // given directly
        float axis, raw;
    };
    constexpr float kFrame = 0.1f;  // the easing moves 0.3 a frame
    const Step steps[] = {
        {nullptr, false, 0.5f, 0.5f, 0.5f},  // a given value alone
        {"d", true, 0.0f, 0.3f, 1.0f},
        {nullptr, false, 0.0f, 0.6f, 1.0f},
        {"a", true, 0.0f, 0.3f, 0.0f},
        {"d", false, 0.0f, -0.3f, -1.0f},  // reversed: through 0 at once
        {nullptr, false, -0.5f, -1.0f, -1.0f},
        {"a", false, -0.5f, -0.8f, -0.5f},
    };
    for (const Step& s : steps) {
        if (s.key != nullptr) {
            state.OnKey(s.key, s.down);
        }
        EXPECT_TRUE(state.OnAxis("Horizontal", s.value));
        state.StartFrame(kFrame);
        EXPECT_NEAR(state.Axis("Horizontal"), s.axis, 1e-5f) << (s.key ? s.key : "value");
        EXPECT_NEAR(state.AxisRaw("Horizontal"), s.raw, 1e-5f) << (s.key ? s.key : "value");
    }
    EXPECT_FALSE(state.OnAxis("Strafe", 1.0f));
    EXPECT_FALSE(state.OnButton("Fly", true));
}

}  // namespace
}  // namespace Engine
