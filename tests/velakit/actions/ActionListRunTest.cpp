// The run loop: starting, passing over disabled actions, delayed starts, waits of game time and
// end of frame, the real-time mode, output choice and the ending of a list.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/time/Time.h"
#include "tests/velakit/actions/ListFixture.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/Interaction.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/effects/Vela_Trigger.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/PlayerMenus.h"

namespace {

using VelaTest::Strings;
using VelaTest::TestFrames;
using VelaTest::TestHold;
using VelaTest::TestInstant;
using VelaTest::TestOutput;
using VelaTest::TestWait;

/// Waits a frame, then kills the list it is given from inside its poll.
class KillsItsList : public VelaTest::TestAction {
public:
    Vela::ActionList* list = nullptr;
    int polls = 0;
    float Run() override {
        if (!isRunning) {
            isRunning = true;
            return defaultPauseTime;
        }
        ++polls;
        list->Kill();
        return defaultPauseTime;
    }
    void Skip() override {}
};

class ActionListRunTest : public VelaTest::ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        ended = Vela::EventManager::OnEndActionList.Add([this](Vela::ActionList* list,
                                                               Vela::ActionListAsset*, bool) {
            endings.push_back(list->ListName() + "@" + std::to_string(Engine::Time::FrameCount()));
        });
    }
    Strings endings;
    Vela::EventSubscription ended;
};

TEST_F(ActionListRunTest, InstantActionsRunInOneGoAndTheListEndsAtTheEndOfTheFrame) {
    auto* list = List("Plain", {Step("a"), Step("b"), Step("c")});
    Tick();
    list->Interact();
    EXPECT_EQ(trace(), (Strings{"a", "b", "c"}));
    EXPECT_TRUE(Running(list)) << "it ends at the end of the frame";
    Tick();
    EXPECT_FALSE(Running(list));
    EXPECT_EQ(endings, Strings{"Plain@2"});
}

TEST_F(ActionListRunTest, InteractionsAndTriggersAreListsToo) {
    auto* interaction = World().CreateObject("Use door")->AddComponent<Vela::Interaction>();
    interaction->actions = {Step("use")};
    auto* trigger = World().CreateObject("Doorway")->AddComponent<Vela::Vela_Trigger>();
    trigger->actions = {Step("enter")};
    ASSERT_NE(Handler(), nullptr);
    Tick();
    interaction->Interact();
    trigger->Interact();
    EXPECT_EQ(trace(), (Strings{"use", "enter"}));
    EXPECT_TRUE(Running(interaction));
    EXPECT_TRUE(Running(trigger));
    Tick();
    EXPECT_FALSE(Running(interaction));
    EXPECT_FALSE(Running(trigger));
}

TEST_F(ActionListRunTest, TurnOnAndOffMoveTheListBetweenTheSettingsLayers) {
    Vela::SettingsManager* settings = Vela::KickStarter::settingsManager();
    ASSERT_NE(settings, nullptr);
    settings->hotspotLayer = "Water";
    auto* list = List("Lever", {Step("pull")});
    list->TurnOff();
    EXPECT_EQ(list->Owner().Layer(), Engine::Layers::NameToLayer("Ignore Raycast"));
    list->TurnOn();
    EXPECT_EQ(list->Owner().Layer(), Engine::Layers::NameToLayer("Water"));

    Engine::LogCapture capture;
    settings->deactivatedLayer = "Nowhere";
    auto* other = List("Other", {Step("x")});
    EXPECT_TRUE(
        capture.Contains(Engine::LogSeverity::Warning,
                         "No 'Nowhere' layer exists - please define one in the Tags Manager."));
    other->TurnOff();
    EXPECT_EQ(other->Owner().Layer(), 2) << "falls back to the built-in deactivated layer";
}

TEST_F(ActionListRunTest, DisabledActionsArePassedOver) {
    auto first = Step("first");
    first->isEnabled = false;
    auto* list = List("SkipsFirst", {first, Step("second")});
    list->Interact();
    EXPECT_EQ(trace(), Strings{"second"});

    auto off = Step("off");
    off->isEnabled = false;
    auto alsoOff = Step("also off");
    alsoOff->isEnabled = false;
    auto* none = List("AllOff", {off, alsoOff});
    none->Interact();
    EXPECT_TRUE(Running(none));
    Tick();
    EXPECT_FALSE(Running(none));
    EXPECT_EQ(endings, (Strings{"SkipsFirst@1", "AllOff@1"})) << "both end with the first frame";
}

TEST_F(ActionListRunTest, StartIndexPastTheEndOrNoActionsKillAtOnce) {
    auto* list = List("Short", {Step("only")});
    list->Interact(3, true);
    auto* empty = List("Empty", {});
    empty->Interact();
    EXPECT_EQ(endings, (Strings{"Short@0", "Empty@0"}));
    EXPECT_TRUE(trace().empty());
}

TEST_F(ActionListRunTest, TriggerTimeDelaysOnlyARunFromTheStart) {
    // Frames are 0.1 s: a 2 s delay ends on frame 20.
    auto* list = List("Delayed", {Step("a"), Step("b")});
    list->triggerTime = 2;
    list->Interact(0, true);
    Tick(19);
    EXPECT_TRUE(trace().empty());
    EXPECT_FALSE(Running(list));
    Tick();
    EXPECT_EQ(trace(), (Strings{"a", "b"}));

    trace().clear();
    list->Interact(1, true);
    EXPECT_EQ(trace(), Strings{"b"}) << "from index 1 it starts at once";
}

TEST_F(ActionListRunTest, ALoopBackToItselfWaitsTheTriggerTimeBeforeEachPass) {
    auto* list = List("Loop", {});
    Vela::ActionEnd again;
    again.resultAction = Vela::ResultAction::RunCutscene;
    again.linkedCutscene = list;
    list->actions = {Step("pass", {again})};
    list->triggerTime = 1;
    list->Interact();
    Tick(10);
    EXPECT_EQ(trace(), Strings{"pass"});
    Tick(9);
    EXPECT_EQ(trace(), Strings{"pass"});
    Tick();
    EXPECT_EQ(trace(), (Strings{"pass", "pass"}));
}

TEST_F(ActionListRunTest, AnEndOfFrameWaitIsPolledOncePerFrameAndNotWhileTimeStands) {
    auto hold = Step<TestHold>("hold");
    auto* list = List("Poll", {hold});
    list->Interact();
    Tick(3);
    EXPECT_EQ(hold->polls, 3);

    Engine::Time::SetTimeScale(0);
    Tick(3);
    EXPECT_EQ(hold->polls, 3) << "not polled at time scale 0";
    Engine::Time::SetTimeScale(1);
    Tick();
    EXPECT_EQ(hold->polls, 4);
    EXPECT_TRUE(Running(list));
}

TEST_F(ActionListRunTest, RealTimeModePollsWhileTimeStands) {
    // An asset run that blocks gameplay without unfreezing pause menus, while a pause menu is on.
    Vela::ActionListAsset asset;
    asset.name = "RealTime";
    asset.unfreezePauseMenus = false;
    auto hold = Step<TestHold>("hold");
    auto wait = Step<TestWait>("wait");
    wait->seconds = 0.35f;
    asset.actions = {hold, wait, Step("after")};
    Vela::RuntimeActionList* run = Vela::AdvGame::RunActionListAsset(&asset);
    ASSERT_NE(run, nullptr);
    auto blockingMenu = std::make_unique<Vela::Menu>();
    blockingMenu->pauseWhenEnabled = true;
    Vela::Menu* pauseMenu =
        Vela::KickStarter::playerMenus()->RegisterCustomMenu(std::move(blockingMenu));
    pauseMenu->TurnOn(false);
    Engine::Time::SetTimeScale(0);
    Tick(2);
    EXPECT_EQ(hold->polls, 2);
    hold->release = true;
    Tick();
    EXPECT_EQ(trace(), (Strings{"hold", "wait"}));
    Tick(3);
    EXPECT_EQ(trace(), (Strings{"hold", "wait"})) << "0.35 s of real time is four frames";
    Tick();
    EXPECT_EQ(trace(), (Strings{"hold", "wait", "after"}));
    Vela::KickStarter::playerMenus()->UnregisterCustomMenu(pauseMenu);
    Engine::Time::SetTimeScale(1);
}

TEST_F(ActionListRunTest, WaitsAreGameTime) {
    auto wait = Step<TestWait>("wait");
    wait->seconds = 0.5f;
    auto* list = List("Waits", {wait, Step("after")});
    list->Interact();
    Tick(4);
    EXPECT_EQ(trace(), Strings{"wait"});
    Tick();
    EXPECT_EQ(trace(), (Strings{"wait", "after"}));
}

TEST_F(ActionListRunTest, AnOutputOutsideTheEndingsStopsTheList) {
    auto chooser = Step<TestOutput>("chooser", {Vela::ActionEnd(false), Vela::ActionEnd(false)});
    chooser->output = 5;
    auto* list = List("Chooser", {chooser, Step("never")});
    list->Interact();
    Tick();
    EXPECT_EQ(trace(), Strings{"chooser"});
    EXPECT_FALSE(Running(list));
    EXPECT_EQ(chooser->LastRunOutput(), -1) << "the made-up Stop is recorded as -1";
}

TEST_F(ActionListRunTest, ASkipEndingToItsOwnActionRunsItAgainAfterTheShortDelay) {
    auto again = Step<TestOutput>("again", {SkipTo(0), StopEnd()});
    auto* list = List("Again", {again});
    list->Interact();
    EXPECT_EQ(again->runs, 1);
    Tick();
    EXPECT_EQ(again->runs, 2) << "not within the same frame";
    again->output = 1;
    Tick();
    EXPECT_EQ(again->runs, 3);
    Tick(2);
    EXPECT_EQ(again->runs, 3);
    EXPECT_FALSE(Running(list));
}

TEST_F(ActionListRunTest, ParallelOutputsStartInTheSameFrameAndTheListEndsWhenBothAreDone) {
    auto left = Step<TestFrames>("left", {StopEnd()});
    left->frames = 1;
    auto right = Step<TestFrames>("right", {StopEnd()});
    right->frames = 3;
    auto* list =
        List("Fork", {Step<VelaTest::TestParallel>("fork", {SkipTo(1), SkipTo(2)}), left, right});
    list->Interact();
    EXPECT_EQ(trace(), (Strings{"fork", "left", "right"}));
    Tick(3);
    EXPECT_TRUE(Running(list)) << "the last one ends at the end of frame 3";
    Tick();
    EXPECT_FALSE(Running(list));
    EXPECT_EQ(endings, Strings{"Fork@4"});
}

TEST_F(ActionListRunTest, AnInactiveObjectDoesNotRun) {
    Engine::LogCapture log;
    auto* list = List("Hidden", {Step("a")});
    list->Owner().SetActive(false);
    list->Interact();
    EXPECT_TRUE(trace().empty());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Cannot run ActionList 'Hidden' because its GameObject is disabled!"));
}

TEST_F(ActionListRunTest, AKilledListNeverChoosesItsNextAction) {
    auto hold = Step<TestHold>("hold");
    auto* list = List("Killed", {hold, Step("next")});
    list->Interact();
    list->Kill();
    hold->release = true;
    Tick(3);
    EXPECT_EQ(trace(), (Strings{"hold", "hold stopped"}));
    EXPECT_EQ(endings, Strings{"Killed@0"});
}

TEST_F(ActionListRunTest, AWaitLeftByAKilledListServesTheNextListAlone) {
    // Waits are kept for reuse: the one the killed list held goes to the next action that waits,
    // which must be polled as its own, and the killed list's action never again.
    auto killedHold = Step<TestHold>("killed");
    auto* killed = List("Killed", {killedHold, Step("killed next")});
    killed->Interact();
    Tick();
    killed->Kill();
    auto frames = Step<TestFrames>("frames");
    frames->frames = 2;
    auto* next = List("Next", {frames, Step("after")});
    next->Interact();
    killedHold->release = true;
    Tick(4);
    EXPECT_EQ(trace(), (Strings{"killed", "killed stopped", "frames", "after"}));
    EXPECT_EQ(killedHold->polls, 1) << "polled once before the kill, never after";
    EXPECT_EQ(frames->polls, 2);
    EXPECT_FALSE(Running(next));

    // A list killed from inside its own action's poll: that wait goes back only once the poll
    // has returned, and then serves another list.
    auto killer = std::make_shared<KillsItsList>();
    auto* stopsItself = List("StopsItself", {killer, Step("never")});
    killer->list = stopsItself;
    stopsItself->Interact();
    Tick();
    EXPECT_FALSE(Running(stopsItself));
    auto again = Step<TestFrames>("again");
    auto* other = List("Other", {again});
    other->Interact();
    Tick(3);
    EXPECT_EQ(killer->polls, 1);
    EXPECT_EQ(again->polls, 1);
    EXPECT_FALSE(Running(other));
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "never"), 0);
}

TEST_F(ActionListRunTest, AuthoredListsNameActionsByClassAndEndingsByIndexOrReference) {
    Engine::SceneObject* object = World().FindObject("Authored");
    ASSERT_NE(object, nullptr);
    auto* authored = object->GetComponent<Vela::Cutscene>();
    ASSERT_NE(authored, nullptr);
    ASSERT_EQ(authored->actions.size(), 4u);
    EXPECT_NE(dynamic_cast<VelaTest::TestCheck*>(authored->actions[1].get()), nullptr);
    authored->Interact();
    // The fork reaches "joined" by reference and the check by index; the failed check skips to
    // index 3.
    EXPECT_EQ(trace(), (Strings{"fork", "joined", "check", "joined"}));
}

TEST_F(ActionListRunTest, TenThousandInstantActionsRunWithoutDeepening) {
    std::vector<std::shared_ptr<Vela::Action>> many;
    for (int i = 0; i < 10000; ++i) {
        many.push_back(std::make_shared<TestInstant>());
    }
    auto* list = List("Long", many);
    list->Interact();
    EXPECT_EQ(trace().size(), 10000u);
}

}  // namespace
