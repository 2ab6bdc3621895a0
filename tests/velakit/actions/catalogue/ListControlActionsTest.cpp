// Running, stopping, pausing and checking other lists from an action.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "tests/velakit/actions/catalogue/CatalogueFixture.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/actions/catalogue/ActionCheckActionList.h"
#include "velakit/actions/catalogue/ActionPauseActionList.h"
#include "velakit/actions/catalogue/ActionRunActionList.h"
#include "velakit/actions/catalogue/ActionStopActionList.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"

namespace {

using VelaTest::Strings;
using VelaTest::TestFrames;
using VelaTest::TestHold;
using VelaTest::TestParallel;

// Has one list act on another and checks both sides: what the trace recorded, and whether each
// list still runs. Hold steps keep a target alive until the test releases them, and frame steps
// end after a set number of ticks, so the order of Interact and Tick calls decides what an action
// finds. In the trace a plain tag is a run, a trailing "~" is a skip and "stopped" is a hold that
// was cut off. Actions that refer to a list are often created first and pointed at it afterwards,
// because the list needs its actions to exist.
class ListControlActionsTest : public VelaTest::CatalogueFixture {};

TEST_F(ListControlActionsTest, RunningItsOwnListWarnsAndDoesNothing) {
    Engine::LogCapture log;
    auto run = Make<Vela::ActionRunActionList>();
    run->runInParallel = true;
    auto* list = List("Self", {run, Step("next")});
    // The reference can be set no earlier, since the list is built from this very action. Without
    // the refusal, the list would start itself again from inside its own first step.
    run->actionList = Engine::Ref<Vela::ActionList>(list);
    list->Interact();
    EXPECT_EQ(trace(), Strings{"next"});
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "Could not find ActionList to run."));
}

TEST_F(ListControlActionsTest, OlderContentWaitsForTheOtherListAndThenStops) {
    auto held = Step<TestHold>("held");
    auto* other = List("Other", {held});
    auto run = Make<Vela::ActionRunActionList>();
    run->actionList = Engine::Ref<Vela::ActionList>(other);
    auto* caller = List("Caller", {run, Step("after")});
    // The action has neither endings nor the parallel flag, which marks the older form. Running it
    // rewrites the action: the flag is switched on and a Stop ending is added, so the caller waits
    // for the other list and then ends without reaching "after".
    caller->Interact();
    EXPECT_TRUE(run->runInParallel);
    EXPECT_EQ(run->endings.at(0).resultAction, Vela::ResultAction::Stop);
    Tick(3);
    EXPECT_TRUE(Running(caller)) << "it waits while the other list runs";
    held->release = true;
    Tick(3);
    EXPECT_FALSE(Running(other));
    EXPECT_FALSE(Running(caller));
    EXPECT_EQ(trace(), Strings{"held"});
}

TEST_F(ListControlActionsTest, KillingAnAssetFromInsideOneInstanceEndsTheOthersOnly) {
    Vela::ActionListAsset* asset = Asset("ActionLists/KillOthers");
    ASSERT_NE(asset, nullptr);
    auto* stop = dynamic_cast<Vela::ActionStopActionList*>(asset->actions.at(0).get());
    ASSERT_NE(stop, nullptr);
    // The asset's first action is pointed at the asset it belongs to, so an instance that starts
    // at 0 ends its siblings, while one started at 1 goes straight to the hold.
    stop->invActionList = Engine::Ref<Vela::ActionListAsset>(asset);
    // The instances wait in the skip queue, so their records stay once they are ended.
    struct Case {
        bool killAllInstances;
        int32_t left;
        Strings trace;
    };
    // Two instances hold first, giving "held" twice, and then the killer runs. Ending all others
    // gives two "held stopped" and leaves the killer as the 1 remaining; ending a single one gives
    // one "held stopped" and leaves 2. The final "held" is the killer reaching its own hold, so it
    // has to survive its stop action.
    const Case cases[] = {
        {true, 1, {"held", "held", "held stopped", "held stopped", "held"}},
        {false, 2, {"held", "held", "held stopped", "held"}},
    };
    for (const Case& c : cases) {
        trace().clear();
        stop->killAllInstances = c.killAllInstances;
        Vela::RuntimeActionList* first = asset->RunFromIndex(1);
        Vela::RuntimeActionList* second = asset->RunFromIndex(1);
        Vela::RuntimeActionList* killer = asset->Interact();
        ASSERT_TRUE(first && second && killer);
        Tick();
        EXPECT_EQ(assets->GetNumInstances(asset), c.left) << c.killAllInstances;
        EXPECT_TRUE(assets->IsListRunning(killer));
        EXPECT_EQ(trace(), c.trace) << c.killAllInstances;
        // Clears the surviving instances before the next row, whose count would otherwise include
        // them.
        Vela::ActionListManager::KillAll();
        Tick();
    }
}

TEST_F(ListControlActionsTest, StoppingAListEndsItAsAKillDoes) {
    struct Case {
        const char* what;
        bool fromItself;
    };
    const Case cases[] = {{"from another list", false}, {"from itself", true}};
    for (const Case& c : cases) {
        int saves = 0;
        // A counter stands in for the autosave, so the check below can tell a missing save from a
        // doubled one.
        Vela::ActionListManager::autosave = [&saves] { ++saves; };
        endedLists.clear();
        auto stop = Make<Vela::ActionStopActionList>({Next()});
        std::vector<std::shared_ptr<Vela::Action>> actions = {Step<TestHold>("held")};
        // In this row the target stops itself from its second action. In the other it sits on a
        // hold and a separate list ends it from outside.
        if (c.fromItself) {
            actions = {Step("first"), stop};
        }
        auto* target = List("Target", actions);
        target->autosaveAfter = true;
        stop->actionList = Engine::Ref<Vela::ActionList>(target);
        target->Interact();
        if (!c.fromItself) {
            auto* stopper = List("Stopper", {stop});
            stopper->actionListType = Vela::ActionListType::RunInBackground;
            stopper->Interact();
        }
        Tick(2);
        EXPECT_FALSE(Running(target)) << c.what;
        // Exactly one end notice is expected. Stopping from within is the case where the stop and
        // the list's own finish could both report it.
        EXPECT_EQ(std::count(endedLists.begin(), endedLists.end(), "Target"), 1) << c.what;
        EXPECT_FALSE(lists->HasSkipQueue()) << c.what;
        EXPECT_TRUE(lists->ActiveLists().empty()) << c.what << ": no record is left queued";
        EXPECT_EQ(saves, 1) << c.what;
    }
}

TEST_F(ListControlActionsTest, SettingParametersOnlyNeverStartsTheTarget) {
    Vela::ActionListAsset asset;
    asset.name = "Plain";
    asset.actions = {Step("asset run")};
    auto* scene = List("Plain", {Step("scene run")});
    auto* valued = List("Valued", {Step("valued run")});
    valued->useParameters = true;
    Vela::ActionParameter number(0);
    number.parameterType = Vela::ParameterType::Integer;
    valued->parameters = {number};
    struct Case {
        const char* what;
        Vela::ListSource source;
        Vela::ActionList* list;
    };
    // The source decides which of the two references is used. The asset is set in all three rows,
    // but it counts in the second alone, where the scene list is null.
    const Case cases[] = {
        {"scene list without parameters", Vela::ListSource::InScene, scene},
        {"asset without parameters", Vela::ListSource::AssetFile, nullptr},
        {"scene list with parameters", Vela::ListSource::InScene, valued},
    };
    for (const Case& c : cases) {
        auto run = Make<Vela::ActionRunActionList>({Next()});
        run->runInParallel = true;
        run->runMode = Vela::ActionRunActionList::RunMode::SetParametersOnly;
        run->listSource = c.source;
        run->actionList = Engine::Ref<Vela::ActionList>(c.list);
        run->invActionList = Engine::Ref<Vela::ActionListAsset>(&asset);
        Vela::ActionParameter sent(0);
        sent.parameterType = Vela::ParameterType::Integer;
        sent.intValue = 8;
        run->localParameters = {sent};
        auto* caller = List("Caller", {run, Step("after")});
        // The caller is run and then skipped, since either path could start the target by mistake.
        // The trace shows both passes of the caller, "after" and "after~", and no step of a
        // target.
        caller->Interact();
        caller->Skip();
        EXPECT_EQ(trace(), (Strings{"after", "after~"})) << c.what;
        EXPECT_FALSE(Running(scene) || Running(valued)) << c.what;
        EXPECT_FALSE(assets->IsListRunning(&asset)) << c.what;
        trace().clear();
        Tick();
    }
    // The value 8 was handed over in the third row although the list never ran, so setting
    // parameters does not depend on starting it.
    EXPECT_EQ(valued->parameters[0].intValue, 8);
}

TEST_F(ListControlActionsTest, AJumpTargetAtTheFirstActionIsHonoured) {
    auto first = Step("first");
    auto* target = List("Target", {first, Step("second"), Step("third")});
    auto run = Make<Vela::ActionRunActionList>({Next()});
    run->runInParallel = true;
    run->actionList = Engine::Ref<Vela::ActionList>(target);
    run->runFromStart = false;
    // The index and the direct reference disagree on purpose. Starting at 2 would trace "third"
    // alone, so seeing all three steps proves that the referenced action wins, even at position 0,
    // where a found index could be mistaken for none.
    run->jumpToAction = 2;
    run->jumpToActionActual = Engine::Ref<Vela::Action>(first.get());
    List("Caller", {run})->Interact();
    EXPECT_EQ(trace(), (Strings{"first", "second", "third"}));
}

TEST_F(ListControlActionsTest, PausingWithWaitGoesOnOnceBothParallelActionsHaveFinished) {
    auto p1 = Step<TestFrames>("p1", {StopEnd()});
    p1->frames = 2;
    auto p2 = Step<TestFrames>("p2", {StopEnd()});
    p2->frames = 4;
    auto* target = List("Target", {Step<TestParallel>("fork", {SkipTo(1), SkipTo(2)}), p1, p2});
    auto pause = Make<Vela::ActionPauseActionList>();
    pause->actionList = Engine::Ref<Vela::ActionList>(target);
    // Pausing lets actions already under way finish. With waiting on, the pauser goes on after the
    // last of them: p1 takes 2 frames and p2 takes 4, so "after" must be missing after 2 frames
    // and present after 6.
    pause->willWait = true;
    auto* pauser = List("Pauser", {pause, Step("after")});
    target->Interact();
    pauser->Interact();
    Tick(2);
    EXPECT_EQ(trace(), (Strings{"fork", "p1", "p2"}));
    Tick(4);
    EXPECT_EQ(trace(), (Strings{"fork", "p1", "p2", "after"}));

    trace().clear();
    auto resume = Make<Vela::ActionPauseActionList>();
    resume->pauseResume = Vela::ActionPauseActionList::PauseResume::Resume;
    resume->actionList = Engine::Ref<Vela::ActionList>(target);
    // Both actions had finished before the resume, yet they run again. The fork does not, because
    // the list picks up at the two paused actions instead of at its start.
    resume->rerunPausedActions = true;
    List("Resumer", {resume})->Interact();
    Tick();
    EXPECT_EQ(trace(), (Strings{"p1", "p2"}));
}

TEST_F(ListControlActionsTest, ACheckLoopingOnItsRunningOutputWaitsForTheTargetToEnd) {
    auto held = Step<TestHold>("held");
    auto* target = List("Target", {held});
    // The condition holds while the target runs, so the first output is the one that loops.
    auto check = Make<Vela::ActionCheckActionList>({SkipTo(0), SkipTo(1)});
    check->actionList = Engine::Ref<Vela::ActionList>(target);
    auto* waiter = List("Waiter", {check, Step("done")});
    // The target has to start first. A check that found it idle would take its second output and
    // reach "done" at once.
    target->Interact();
    waiter->Interact();
    EXPECT_EQ(trace(), (Strings{"held"}));
    // The jump back to position 0 repeats over the frames without blocking the caller. Ten frames
    // leave the trace unchanged until the hold is released.
    Tick(10);
    EXPECT_EQ(trace(), (Strings{"held"}));
    EXPECT_TRUE(Running(waiter));
    held->release = true;
    Tick(10);
    EXPECT_EQ(trace(), (Strings{"held", "done"}));
}

TEST_F(ListControlActionsTest, SkippingPastASkippableTargetTakesTheSecondOutputAtOnce) {
    auto* target = List("Target", {Step<TestHold>("held")});
    auto check = Make<Vela::ActionCheckActionList>({SkipTo(1), SkipTo(2)});
    check->actionList = Engine::Ref<Vela::ActionList>(target);
    auto* skipper =
        List("Skipper", {check, Step("running", {StopEnd()}), Step("not running", {StopEnd()})});
    target->Interact();
    // Makes sure the target is truly running, so that taking the second output below comes from
    // the skipping and not from an idle target.
    ASSERT_TRUE(Running(target));
    skipper->Skip();
    EXPECT_EQ(trace(), (Strings{"held", "not running~"}));
    EXPECT_EQ(check->LastRunOutput(), -10) << "nothing is remembered for a skippable target";
}

TEST_F(ListControlActionsTest, TheSettingsOnStartListRunsOnceAtTheFirstSceneStart) {
    Vela::ActionListAsset* asset = Asset("ActionLists/KillOthers");
    ASSERT_NE(asset, nullptr);
    Vela::SettingsManager* settings = Vela::KickStarter::settingsManager();
    Vela::StateHandler* handler = Vela::KickStarter::stateHandler();
    ASSERT_TRUE(settings && handler);
    settings->actionListOnStart = Engine::Ref<Vela::ActionListAsset>(asset);
    EXPECT_TRUE(handler->PlayGlobalOnStart());
    EXPECT_FALSE(handler->PlayGlobalOnStart()) << "only once until the next restart";
    settings->actionListOnStart.Reset();
    // A count of one confirms that the second call started nothing, on top of returning false.
    EXPECT_EQ(assets->GetNumInstances(asset), 1);
    EXPECT_EQ(trace(), Strings{"held"});
}

}  // namespace
