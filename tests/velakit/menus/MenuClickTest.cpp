// Clicks reaching menu elements from UI buttons, in every touch setting, and the once-a-frame
// menu pass on touch frames.
#include <gtest/gtest.h>

#include "tests/velakit/menus/MenuFixture.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/SettingsManager.h"

namespace {

using Vela::Menu;
using VelaTest::MenuFixture;
using VelaTest::TestMenuButton;

// Plays scripted touches and key presses into the running menus and counts what arrives at the
// buttons. The order matters: a menu is turned on and given frames to settle, NextFrame() fixes
// the frame that the script's events are counted from, Play hands the script over, and Tick runs
// far enough to reach the events under test. Clicks are counted both on the test buttons and
// through the menu event, so a tap that arrives twice shows up.
class MenuClickTest : public MenuFixture {};

TEST_F(MenuClickTest, ATapOnAMenuButtonClicksItOnceInEveryTouchSetting) {
    struct Case {
        const char* what;
        bool touchDragsCursor;
        bool doubleTapHotspots;
        bool complexFirstPersonDrag;
        int holdFrames;  // 0: the finger goes down and up between two frames
    };
    const Case cases[] = {
        {"plain touch, quick tap", false, false, false, 0},
        {"plain touch, one-frame tap", false, false, false, 1},
        {"cursor dragged by touch, quick tap", true, false, false, 0},
        {"cursor dragged by touch, long press", true, false, false, 6},
        {"double-tap hotspots, quick tap", false, true, false, 0},
        {"first-person drag, one-frame tap", false, true, true, 1},
    };
    Vela::SettingsManager* settings = Vela::KickStarter::settingsManager();
    // The cases only mean something with touch input, so a different setting in the content stops
    // the test here.
    ASSERT_EQ(settings->inputMethod, Vela::InputMethod::TouchScreen);
    Menu* pause = MenuNamed("Pause");
    ASSERT_TRUE(pause->TurnOn(false));
    TestMenuButton* resume = Element("Pause", "Resume");
    TestMenuButton* save = Element("Pause", "SaveButton");
    ASSERT_TRUE(resume != nullptr && save != nullptr);
    Tick(2);

    int clicksRaised = 0;
    // The listener writes to a local by reference. It is declared after the counter, so it is
    // destroyed first.
    auto listener = Vela::EventManager::OnMenuElementClick.Add(
        [&clicksRaised](Vela::Menu*, Vela::MenuElement*, int32_t, int32_t) { ++clicksRaised; });
    for (const Case& c : cases) {
        settings->touchDragsCursor = c.touchDragsCursor;
        settings->doubleTapHotspots = c.doubleTapHotspots;
        settings->complexFirstPersonDrag = c.complexFirstPersonDrag;
        resume->clicks = save->clicks = 0;
        clicksRaised = 0;
        const uint64_t at = NextFrame();
        Engine::ScriptedInput script;
        script.AddTouch(at, 0, Engine::TouchPhase::Began, kFirstButton.x, kFirstButton.y);
        // With holdFrames 0 both phases fall on the same frame, a tap that begins and ends between
        // two frames.
        script.AddTouch(at + static_cast<uint64_t>(c.holdFrames), 0, Engine::TouchPhase::Ended,
                        kFirstButton.x, kFirstButton.y);
        Play(std::move(script));
        // Eight frames beyond the release, 14 for the long press, leave time for a late second
        // click to be counted.
        Tick(c.holdFrames + 8);
        EXPECT_EQ(resume->clicks, 1) << c.what;
        EXPECT_EQ(save->clicks, 0) << c.what;
        EXPECT_EQ(clicksRaised, 1) << c.what;
    }
}

TEST_F(MenuClickTest, ATapOffTheButtonsClicksNothingAndSimulateClickReachesTheElement) {
    MenuNamed("Pause")->TurnOn(false);
    TestMenuButton* resume = Element("Pause", "Resume");
    Tick(2);
    Engine::ScriptedInput script;
    script.AddTap(NextFrame(), 0, kOffPanel.x, kOffPanel.y);
    Play(std::move(script));
    Tick(4);
    EXPECT_EQ(resume->clicks, 0);

    menus->SimulateClick("Pause", "Resume");
    // No tick in between: a simulated click reaches the element within the call.
    EXPECT_EQ(resume->clicks, 1);
    // Unknown names, of an element or of a menu, are ignored.
    menus->SimulateClick("Pause", "Missing");
    menus->SimulateClick("Missing", "Resume");
    EXPECT_EQ(resume->clicks, 1);
}

TEST_F(MenuClickTest, AToggleKeyOnATouchFrameTogglesTheMenuOnce) {
    Menu* toggle = MenuNamed("Toggle");
    ASSERT_FALSE(toggle->IsEnabled());
    const uint64_t at = NextFrame();
    Engine::ScriptedInput script;
    // A tap somewhere on the same frame makes it a touch frame with a click.
    script.AddTap(at, 0, kOffPanel.x, kOffPanel.y);
    script.AddButton(at, "Menu", true);
    script.AddButton(at + 1, "Menu", false);
    script.AddButton(at + 4, "Menu", true);
    script.AddButton(at + 5, "Menu", false);
    Play(std::move(script));
    // Plays only the first press. The four frames after it cover the release and end on the second
    // press at at + 4.
    Tick(1);
    EXPECT_TRUE(toggle->IsOn()) << "opened, not opened and closed again";
    Tick(4);
    EXPECT_FALSE(toggle->IsEnabled()) << "the next press closes it";
}

TEST_F(MenuClickTest, APointerOverAnOpenMenuCountsAsOverAMenu) {
    MenuNamed("Pause")->TurnOn(false);
    Tick(2);
    const uint64_t at = NextFrame();
    Engine::ScriptedInput script;
    script.AddTouch(at, 0, Engine::TouchPhase::Began, kSecondButton.x, kSecondButton.y);
    script.AddTouch(at + 3, 0, Engine::TouchPhase::Ended, kSecondButton.x, kSecondButton.y);
    Play(std::move(script));
    // Plays frames at and at + 1. The finger lifts at at + 3, so it is still down on the button
    // when the flags are read.
    Tick(2);
    EXPECT_TRUE(menus->isMouseOverMenu);
    EXPECT_TRUE(menus->IsMouseOverMenu());
}

}  // namespace
