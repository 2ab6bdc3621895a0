// The window input service without a window: its events fed directly, as the window would.
#include <gtest/gtest.h>

#include <set>

#include "engine/backends/sdl/SdlInput.h"
#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"
#include "engine/services/Screen.h"
#include "tests/engine/RuntimeFixture.h"

namespace {

using Engine::SdlInput;
using Engine::TouchPhase;
using Engine::Vector2;

class RenderSdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWidth = Engine::Screen::Width();
        savedHeight = Engine::Screen::Height();
        Engine::Screen::SetSize(400, 300);
        Engine::InputSettings settings;
        settings.AddButton({"Jump", {"space", "mouse1"}});
        settings.AddAxis({"Horizontal", {"a", "left"}, {"d", "right"}});
        input.SetSettings(settings);
    }
    void TearDown() override { Engine::Screen::SetSize(savedWidth, savedHeight); }
    SdlInput input{nullptr};
    int32_t savedWidth = 0;
    int32_t savedHeight = 0;
};

TEST_F(RenderSdlInputTest, PrimaryButtonIsTouchZeroThroughItsWholeLife) {
    // Window coordinates from the top-left; the service reports from the bottom-left.
    input.OnPointerButton(0, true, {10, 20}, false);
    input.Poll(1);
    ASSERT_EQ(1, input.TouchCount());
    EXPECT_EQ(0, input.GetTouch(0).fingerId);
    EXPECT_EQ(TouchPhase::Began, input.GetTouch(0).phase);
    EXPECT_EQ((Vector2{10, 279}), input.GetTouch(0).position);
    EXPECT_TRUE(input.PointerButtonDown(0));

    input.Poll(2);
    EXPECT_EQ(TouchPhase::Stationary, input.GetTouch(0).phase);
    EXPECT_FALSE(input.PointerButtonDown(0));
    EXPECT_TRUE(input.PointerButton(0));

    input.OnPointerMoved({15, 20});
    input.Poll(3);
    EXPECT_EQ(TouchPhase::Moved, input.GetTouch(0).phase);
    EXPECT_EQ((Vector2{5, 0}), input.GetTouch(0).deltaPosition);

    input.OnPointerButton(0, false, {15, 20}, false);
    input.Poll(4);
    ASSERT_EQ(1, input.TouchCount());
    EXPECT_EQ(TouchPhase::Ended, input.GetTouch(0).phase);
    EXPECT_TRUE(input.PointerButtonUp(0));
    input.Poll(5);
    EXPECT_EQ(0, input.TouchCount());
}

TEST_F(RenderSdlInputTest, QuickTapAndRealFingersAreNotLost) {
    // Down and up between two polls: Began now, Ended next frame.
    input.OnPointerButton(0, true, {1, 1}, false);
    input.OnPointerButton(0, false, {1, 1}, false);
    input.Poll(1);
    ASSERT_EQ(1, input.TouchCount());
    EXPECT_EQ(TouchPhase::Began, input.GetTouch(0).phase);
    input.Poll(2);
    EXPECT_EQ(TouchPhase::Ended, input.GetTouch(0).phase);

    // A real finger gets its own id; the pointer events SDL makes from it add no touch.
    input.OnFinger(7, 42, SdlInput::kFingerDown, {0.5f, 0.25f});
    input.OnPointerButton(0, true, {200, 75}, true);
    input.Poll(3);
    ASSERT_EQ(1, input.TouchCount());
    EXPECT_EQ(1, input.GetTouch(0).fingerId);
    EXPECT_EQ((Vector2{200, 225}), input.GetTouch(0).position);
    EXPECT_TRUE(input.PointerButton(0));

    // Losing focus cancels the touch and lets go of the button.
    input.OnFocusLost();
    input.Poll(4);
    EXPECT_EQ(TouchPhase::Canceled, input.GetTouch(0).phase);
    EXPECT_FALSE(input.PointerButton(0));
}

TEST_F(RenderSdlInputTest, NamedButtonsAndAxesFollowTheirKeys) {
    const int32_t space = SdlInput::KeyCodeFor("space");
    const int32_t left = SdlInput::KeyCodeFor("left");
    ASSERT_NE(0, space);
    ASSERT_NE(0, left);
    EXPECT_EQ(SdlInput::KeyCodeFor("Return"), SdlInput::KeyCodeFor("enter"));
    EXPECT_EQ('a', SdlInput::KeyCodeFor("A"));
    EXPECT_EQ(0, SdlInput::KeyCodeFor("no-such-key"));

    input.OnKey(space, true);
    input.OnKey(left, true);
    input.Poll(1);
    EXPECT_TRUE(input.Button("Jump"));
    EXPECT_TRUE(input.ButtonDown("Jump"));
    EXPECT_FALSE(input.Button("Undefined"));
    EXPECT_FLOAT_EQ(-1.0f, input.AxisRaw("Horizontal"));
    EXPECT_TRUE(input.AnyKey());

    input.OnKey(space, false);
    input.Poll(2);
    EXPECT_TRUE(input.ButtonUp("Jump"));
    EXPECT_FALSE(input.Button("Jump"));

    // A mouse button bound by name.
    input.OnPointerButton(1, true, {0, 0}, false);
    input.Poll(3);
    EXPECT_TRUE(input.Button("Jump"));
    EXPECT_EQ(0, input.TouchCount());
}

TEST_F(RenderSdlInputTest, UnknownKeyNamesAreWarnedAboutAndIgnored) {
    Engine::LogCapture log;
    Engine::InputSettings settings;
    settings.AddButton({"Use", {"e", "flux-capacitor"}});
    input.SetSettings(settings);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "flux-capacitor"));
    input.OnKey(SdlInput::KeyCodeFor("e"), true);
    input.Poll(1);
    EXPECT_TRUE(input.Button("Use"));
}

// The window knows every name of the one key table, so the bundled settings (which the content
// check passes) start without a warning.
TEST_F(RenderSdlInputTest, EveryKeyNameOfTheTableAndTheBundledSettingsResolve) {
    std::set<int32_t> codes;
    for (const Engine::KeyNames::Entry& entry : Engine::KeyNames::All()) {
        if (entry.kind == Engine::KeyNames::Kind::Key) {
            const int32_t code = SdlInput::KeyCodeFor(entry.name);
            EXPECT_NE(0, code) << entry.name;
            codes.insert(code);
        }
    }
    EXPECT_GT(codes.size(), 90u) << "aliases aside, the names are different keys";
    EXPECT_NE(SdlInput::KeyCodeFor("caps lock"), SdlInput::KeyCodeFor("left shift"));

    Engine::LogCapture log;
    input.SetSettings(Engine::InputSettings::LoadFile(VELA_TEST_CONTENT_DIR "/input.json"));
    EXPECT_EQ(log.records.size(), 0u) << log.records.front().message;
}

// The wheel as buttons (held on a frame it turns that way) and as an axis (not eased, or a
// one-frame turn would barely show).
TEST_F(RenderSdlInputTest, WheelTurnsAreButtonsAndAnAxis) {
    Engine::InputSettings settings;
    settings.AddButton({"ZoomIn", {"wheel up"}});
    settings.AddAxis({"Mouse ScrollWheel", {"wheel down"}, {"wheel up"}});
    input.SetSettings(settings);

    input.OnWheel({0, 2});
    input.Poll(1);
    EXPECT_TRUE(input.Button("ZoomIn"));
    EXPECT_TRUE(input.ButtonDown("ZoomIn"));
    EXPECT_FLOAT_EQ(1.0f, input.AxisRaw("Mouse ScrollWheel"));
    EXPECT_FLOAT_EQ(1.0f, input.Axis("Mouse ScrollWheel"));

    input.Poll(2);
    EXPECT_FALSE(input.Button("ZoomIn"));
    EXPECT_TRUE(input.ButtonUp("ZoomIn"));
    EXPECT_FLOAT_EQ(0.0f, input.Axis("Mouse ScrollWheel"));

    input.OnWheel({0, -1});
    input.Poll(3);
    EXPECT_FALSE(input.Button("ZoomIn"));
    EXPECT_FLOAT_EQ(-1.0f, input.Axis("Mouse ScrollWheel"));
}

}  // namespace
