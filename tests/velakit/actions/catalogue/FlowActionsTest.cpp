// Checks and their legacy outputs, random branching, parallel chains and their join, ending the
// game, the platform check and the catalogue's unbuilt entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "tests/velakit/actions/catalogue/CatalogueFixture.h"
#include "velakit/actions/catalogue/ActionCharAnim.h"
#include "velakit/actions/catalogue/ActionCheckTemplate.h"
#include "velakit/actions/catalogue/ActionEndGame.h"
#include "velakit/actions/catalogue/ActionEvent.h"
#include "velakit/actions/catalogue/ActionParallel.h"
#include "velakit/actions/catalogue/ActionPlatformCheck.h"
#include "velakit/actions/catalogue/ActionRandomCheck.h"
#include "velakit/actions/catalogue/ActionSceneCheckAttribute.h"
#include "velakit/actions/catalogue/ActionWaitMultiple.h"
#include "velakit/actions/catalogue/EventOperations.h"

namespace {

using Vela::ActionCategory;
using VelaTest::Strings;
using VelaTest::TestCheck;
using VelaTest::TestFrames;
using VelaTest::TestInstant;

// Builds small action lists in code, starts them with Interact and compares the trace that the
// test steps leave with the path the flow should take. Endings name their targets by zero-based
// position in the list, so inserting or moving an action changes what each SkipTo means. Tests of
// waiting chains tick a few frames and look at the trace before and after the join opens. Where a
// flow must stop or do nothing, a log capture opened before the run also checks the warning, and
// some actions are asked for their output directly, without a list.
class FlowActionsTest : public VelaTest::CatalogueFixture {};

TEST_F(FlowActionsTest, ALegacyCheckKeepsItsAuthoredTrueAndFailOutputs) {
    for (const bool result : {true, false}) {
        trace().clear();
        auto check = Make<TestCheck>();
        check->tag = "check";
        check->result = result;
        // No endings are given, just the legacy pair of fields. With the list laid out as check 0,
        // "never" 1, "pass" 2 and "fail" 3, a true result must skip to 2 and a false one to 3.
        // Falling through to the next action would show up as "never" in the trace.
        check->resultActionTrue = Vela::ResultAction::Skip;
        check->skipActionTrue = 2;
        check->resultActionFail = Vela::ResultAction::Skip;
        check->skipActionFail = 3;
        auto* list = List(
            "Legacy", {check, Step("never"), Step("pass", {StopEnd()}), Step("fail", {StopEnd()})});
        list->Interact();
        EXPECT_EQ(trace(), (Strings{"check", result ? "pass" : "fail"})) << result;
        // Running the list turns the legacy fields into two real endings and leaves -99 in the old
        // field, so the authored target 2 cannot be converted a second time.
        EXPECT_EQ(check->skipActionTrue, -99);
        ASSERT_EQ(check->endings.size(), 2u);
        Tick();
    }
}

TEST_F(FlowActionsTest, RandomCheckWithoutRepeatsNeverPicksTheSameOutputTwiceAcrossSaves) {
    Vela::GVar& pick = Global(0);
    // -1 lies outside the outputs 0 to 2, so the first pick is free to be any of them.
    int32_t previous = -1;
    std::shared_ptr<Vela::ActionRandomCheck> action;
    for (int run = 0; run < 60; ++run) {
        // Every third run a fresh action stands for a game loaded from a save: only the
        // variable remembers the last pick.
        if (run % 3 == 0) {
            action = Make<Vela::ActionRandomCheck>();
            action->numSockets = 3;
            action->disallowSuccessive = true;
            action->variableID = 0;
        }
        // Values are assigned before each pick, so the fresh action of runs 0, 3, 6 and so on
        // reads the variable before it chooses. After an output of 2, for instance, the next one
        // has to be 0 or 1 even though the action itself is new.
        action->AssignValues(nullptr);
        const int32_t output = action->GetNextOutputIndex();
        ASSERT_GE(output, 0);
        ASSERT_LT(output, 3);
        EXPECT_NE(output, previous) << "run " << run;
        // The variable stores the zero-based output itself, which is what carries the memory over
        // to the next action object.
        EXPECT_EQ(pick.val, output);
        previous = output;
    }
}

TEST_F(FlowActionsTest, RandomCheckWithOneOutputGivesZeroAndWithNoneStopsWithAWarning) {
    auto one = Make<Vela::ActionRandomCheck>();
    one->numSockets = 1;
    // With a single output, ruling out repeats would leave nothing to pick. The repeat is allowed
    // here, so ten calls in a row give 0.
    one->disallowSuccessive = true;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(one->GetNextOutputIndex(), 0);
    }
    Engine::LogCapture log;
    // The Next ending is there on purpose: with zero sockets there is no output to choose, so the
    // list must stop without following it to "after".
    auto none = Make<Vela::ActionRandomCheck>({Next()});
    none->numSockets = 0;
    auto* list = List("Random", {none, Step("after")});
    list->Interact();
    EXPECT_TRUE(trace().empty());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Could not compute Random check because no values were possible!"));
}

TEST_F(FlowActionsTest, TwoParallelChainsMeetingAtAJoinContinueOnceAfterTheSecondArrives) {
    Engine::LogCapture log;
    // Positions are fork 0, "slow" 1, "fast" 2, join 3 and "after" 4. "slow" jumps over "fast" to
    // the join, while "fast" reaches it simply by going on to the next action.
    auto slow = Step<TestFrames>("slow", {SkipTo(3)});
    slow->frames = 3;
    auto* list =
        List("Join", {Make<Vela::ActionParallel>({SkipTo(1), SkipTo(2)}), slow, Step("fast"),
                      Make<Vela::ActionWaitMultiple>({Next()}), Step("after", {StopEnd()})});
    list->Interact();
    EXPECT_EQ(trace(), (Strings{"slow", "fast"}));
    // Two frames are too few for the three-frame step, so one chain has arrived and the join must
    // still hold. Three more frames let the second one in.
    Tick(2);
    EXPECT_EQ(trace(), (Strings{"slow", "fast"})) << "the join waits for the slow chain";
    Tick(3);
    EXPECT_EQ(trace(), (Strings{"slow", "fast", "after"}));
    EXPECT_FALSE(Running(list));
    // A join that ends while chains are missing logs a warning, so a count of zero shows that it
    // was satisfied by both arrivals.
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0u);
}

TEST_F(FlowActionsTest, DisabledActionsAreNoPredecessorsOfAJoin) {
    // The list passes over a disabled action: its own ending is never taken, and an ending that
    // lands on it reaches the action after it. Chains: the fork's first output runs "slow",
    // which then jumps to the join at 4; its second output lands on the disabled action.
    struct Case {
        const char* what;
        int32_t disabledAt;
        Vela::ActionEnd disabledEnding;
    };
    // With 2 disabled, the fork's second output passes on to "other" at 3 and stops there, so the
    // join must expect "slow" alone; counting the disabled jump would leave it waiting for good.
    // With 3 disabled, that output passes on to the join at 4, so the join must expect two chains;
    // missing that one would open it before "slow" is done.
    const Case cases[] = {
        {"its jump to the join is never taken", 2, SkipTo(4)},
        {"a chain reaches the join through it", 3, Next()},
    };
    for (const Case& c : cases) {
        trace().clear();
        Engine::LogCapture log;
        auto slow = Step<TestFrames>("slow", {SkipTo(4)});
        slow->frames = 3;
        auto disabled = Step("disabled", {c.disabledEnding});
        disabled->isEnabled = false;
        std::vector<std::shared_ptr<Vela::Action>> actions = {
            Make<Vela::ActionParallel>({SkipTo(1), SkipTo(c.disabledAt)}),
            slow,
            Step("other", {StopEnd()}),
            Step("other", {StopEnd()}),
            Make<Vela::ActionWaitMultiple>({Next()}),
            Step("after", {StopEnd()})};
        // The placeholder is replaced in its slot instead of being removed, so the join stays at 4
        // and the other jump targets keep their meaning.
        actions[static_cast<size_t>(c.disabledAt)] = disabled;
        auto* list = List("Join", actions);
        list->Interact();
        Tick(2);
        // Checked while "slow" still has a frame to run. A join that counted too few predecessors
        // would already have let "after" through.
        EXPECT_EQ(std::count(trace().begin(), trace().end(), "after"), 0) << c.what;
        Tick(4);
        EXPECT_EQ(std::count(trace().begin(), trace().end(), "after"), 1) << c.what;
        EXPECT_FALSE(Running(list)) << c.what;
        EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0u) << c.what;
    }
}

TEST_F(FlowActionsTest, AJoinFirstInItsListWarnsAndStopsEveryChain) {
    Engine::LogCapture log;
    // At position 0 no action comes before the join, so there is no chain it could gather and
    // "after" must stay unreached.
    auto* list = List("First", {Make<Vela::ActionWaitMultiple>({Next()}), Step("after")});
    list->Interact();
    Tick();
    EXPECT_TRUE(trace().empty());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "This Action should not be first in an ActionList, as it will "
                             "prevent others from running!"));
}

TEST_F(FlowActionsTest, AJoinBehindABranchThatWasNotTakenSaysWhatItWasWaitingFor) {
    Engine::LogCapture log;
    auto check = Make<TestCheck>({SkipTo(1), SkipTo(2)});
    check->tag = "check";
    check->result = true;
    // Both "yes" by its jump and "no" by going on lead to the join at 3, so it expects two
    // arrivals. The check is true and takes just one of the two paths, which leaves the count one
    // short.
    auto* list = List("Branch", {check, Step("yes", {SkipTo(3)}), Step("no"),
                                 Make<Vela::ActionWaitMultiple>({Next()}), Step("after")});
    list->Interact();
    Tick(2);
    EXPECT_EQ(trace(), (Strings{"check", "yes"}));
    // The list is ended instead of being kept alive for an arrival that can no longer come.
    EXPECT_FALSE(Running(list));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "'Wait for preceding' (action 3) in 'Branch' was still waiting for 1 "
                             "more"));
}

TEST_F(FlowActionsTest, NothingRunsAfterEndingTheGameAndQuittingIsRequested) {
    // The action is given an ending to show that it is ignored: ending the game offers zero
    // sockets, so "after" is never reached.
    auto end = Make<Vela::ActionEndGame>({Next()});
    auto* list = List("End", {Step("before"), end, Step("after")});
    list->Interact();
    Tick();
    EXPECT_EQ(trace(), Strings{"before"});
    EXPECT_EQ(end->NumSockets(), 0);
    EXPECT_TRUE(Engine::Runtime::Get().QuitRequested());
}

TEST_F(FlowActionsTest, CallEventInvokesTheRegisteredOperationAndItsSkipCounterpart) {
    Strings calls;
    Vela::EventOperations::Register(
        "Ring", [&calls](Engine::SceneObject& o) { calls.push_back("ring " + o.name); });
    Vela::EventOperations::Register(
        "Silence", [&calls](Engine::SceneObject& o) { calls.push_back("silence " + o.name); });
    Engine::SceneObject* bell = World().CreateObject("Bell");
    auto event = Make<Vela::ActionEvent>();
    event->runEvent.target = Engine::Ref<Engine::SceneObject>(bell);
    event->runEvent.operation = "Ring";
    // Copying the whole event keeps the same target, so the two differ in the operation name
    // alone.
    event->skipEvent = event->runEvent;
    event->skipEvent.operation = "Silence";
    event->Run();
    event->Skip();
    // Despite its name, this flag does not silence the action. While it is false, Skip calls the
    // run event again, which gives the second "ring Bell"; once it is true, Skip calls the skip
    // event, which gives "silence Bell".
    event->ignoreWhenSkipping = true;
    event->Skip();
    EXPECT_EQ(calls, (Strings{"ring Bell", "ring Bell", "silence Bell"}));

    Engine::LogCapture log;
    event->runEvent.operation = "Unknown";
    event->Run();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Cannot call event 'Unknown' - no such operation is registered."));
    // Both operations hold a reference to the local calls vector and are registered beyond this
    // test's scope, so they have to be removed before it returns.
    Vela::EventOperations::Unregister("Ring");
    Vela::EventOperations::Unregister("Silence");
}

TEST_F(FlowActionsTest, ThePlatformCheckAnswersForTheRunningDesktopBuild) {
    using Platform = Vela::ActionPlatformCheck::PlatformType;
    // The expected answers hold for a desktop host, so running this test on another platform would
    // need other values.
    EXPECT_TRUE(Vela::ActionPlatformCheck::RunsOn(Platform::Desktop));
    EXPECT_FALSE(Vela::ActionPlatformCheck::RunsOn(Platform::TouchScreen));
    EXPECT_FALSE(Vela::ActionPlatformCheck::RunsOn(Platform::Android));
    EXPECT_FALSE(Vela::ActionPlatformCheck::RunsOn(Platform::WebPlayer));
}

TEST_F(FlowActionsTest, EveryCatalogueEntryCanBeCreatedByNameWithItsCategoryAndTitle) {
    struct Entry {
        const char* className;
        ActionCategory category;
        const char* title;
    };
    // Category and title are compared exactly, so retitling one of these actions means changing
    // its row too. A description merely has to exist.
    const Entry entries[] = {
        {"ActionRunActionList", ActionCategory::ActionList, "Run"},
        {"ActionWaitMultiple", ActionCategory::ActionList, "Wait for preceding"},
        {"ActionCamera", ActionCategory::Camera, "Switch"},
        {"ActionCharPortrait", ActionCategory::Character, "Switch Portrait"},
        {"ActionCheckMultipleTemplate", ActionCategory::Custom, "Check multiple template"},
        {"ActionSpeechWait", ActionCategory::Dialogue, "Wait for speech"},
        {"ActionPause", ActionCategory::Engine, "Wait"},
        {"ActionItem", ActionCategory::Object, "InventoryExplanation"},
        {"ActionMenuSetInputBox", ActionCategory::Menu, "Set Input box text"},
        {"ActionPlayMaker", ActionCategory::ThirdParty, "PlayMaker"},
        {"ActionRandomCheck", ActionCategory::Variable, "Check random number"},
        {"ActionVarPopup", ActionCategory::Variable, "Pop Up switch"},
    };
    for (const Entry& entry : entries) {
        // Creation goes by the class name as a string. A null result ends the test here, before
        // the action is used.
        std::shared_ptr<Vela::Action> action = Vela::Action::CreateNew(entry.className);
        ASSERT_NE(action, nullptr) << entry.className;
        EXPECT_EQ(action->Category(), entry.category) << entry.className;
        EXPECT_EQ(action->Title(), entry.title) << entry.className;
        EXPECT_FALSE(action->Description().empty()) << entry.className;
    }
}

TEST_F(FlowActionsTest, AnUnbuiltActionWarnsByNameAndTheListGoesOnAlongItsFirstOutput) {
    Engine::LogCapture log;
    // Both unbuilt actions finish within the Interact call and follow their first ending, so
    // "after" is in the trace before any frame has passed.
    auto* list = List("Unbuilt", {Make<Vela::ActionCharAnim>({Next()}),
                                  Make<Vela::ActionSceneCheckAttribute>({Next()}), Step("after")});
    list->Interact();
    EXPECT_EQ(trace(), Strings{"after"});
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "'Character: Animate' (ActionCharAnim) does nothing: its subsystem "
                             "is not part of this build."));
    // The two warnings differ: the first action lacks its subsystem, while this one says that it
    // does nothing "yet". The class name in brackets tells which action spoke.
    EXPECT_TRUE(
        log.Contains(Engine::LogSeverity::Warning, "(ActionSceneCheckAttribute) does nothing yet"));
}

}  // namespace
