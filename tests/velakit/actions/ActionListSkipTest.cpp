// Skipping (the synchronous chain of Skip calls, recorded outputs, the loop guard, the player's
// skip of the queue) and pausing and resuming with resume indices.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/velakit/actions/ListFixture.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/actions/catalogue/ActionRunActionList.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/StateHandler.h"

namespace {

using VelaTest::Strings;
using VelaTest::TestCheck;
using VelaTest::TestHold;
using VelaTest::TestInstant;
using VelaTest::TestParallel;
using VelaTest::TestProbe;

class ActionListSkipTest : public VelaTest::ListFixture {};

TEST_F(ActionListSkipTest, SkippingRunsEveryActionThroughSkipInOneGo) {
    auto* list = List("Scene", {Step("a"), Step<TestHold>("hold"), Step("c")});
    list->Skip();
    EXPECT_EQ(trace(), (Strings{"a~", "hold~", "c~"}));
    EXPECT_TRUE(list->isSkipping);
    Tick();
    EXPECT_FALSE(Running(list));
    EXPECT_FALSE(list->isSkipping);
}

TEST_F(ActionListSkipTest, ListsThatCannotBeSkippedRunFromTheGivenIndex) {
    auto* fixed = List("Fixed", {Step("a"), Step("b"), Step("c")});
    fixed->isSkippable = false;
    fixed->Skip(1);
    EXPECT_EQ(trace(), (Strings{"b", "c"}));

    trace().clear();
    auto* background = List("Background", {Step("x"), Step("y")});
    background->actionListType = Vela::ActionListType::RunInBackground;
    background->Skip(1);
    EXPECT_EQ(trace(), Strings{"y"}) << "a background list runs instead";
}

TEST_F(ActionListSkipTest, TheLoopGuardEndsAnEndlessSkipChain) {
    Engine::LogCapture log;
    auto* list = List("Loop", {Step("ping", {SkipTo(1)}), Step("pong", {SkipTo(0)})});
    list->Skip();
    EXPECT_EQ(trace().size(), 7u) << "3 x 2 actions, then one more before the guard";
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "7 Looping ActionList 'Loop' detected while skipping - ending "
                             "prematurely to avoid a StackOverflow exception."));
    Tick();
    EXPECT_FALSE(Running(list));
}

// Jumps back to the start when skipped, until it has been skipped `limit` times; the limit
// only keeps a failing run from looping for ever.
class TestLoopBack : public VelaTest::TestInstant {
public:
    int limit = 200;
    void Skip() override {
        TestInstant::Skip();
        if (skips >= limit) {
            endings = {Vela::ActionEnd(true)};
        }
    }
};

TEST_F(ActionListSkipTest, ASkipThatReEntersItsOwnListEndsAtTheLoopGuard) {
    Engine::LogCapture log;
    auto run = std::make_shared<Vela::ActionRunActionList>();
    run->runInParallel = true;
    run->endings = {Vela::ActionEnd(false)};
    auto loop = Step<TestLoopBack>("loop", {SkipTo(0)});
    auto* list = List("Reentrant", {run, loop});
    run->actionList = Engine::Ref<Vela::ActionList>(list);
    list->Skip();
    EXPECT_LT(loop->skips, 5) << "the refused skip of itself does not restart the count";
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Looping ActionList 'Reentrant' detected while skipping"));
    Tick();
    EXPECT_FALSE(Running(list));
}

TEST_F(ActionListSkipTest, ALongSkipChainRunsWithoutDeepening) {
    std::vector<std::shared_ptr<Vela::Action>> many;
    for (int i = 0; i < 10000; ++i) {
        many.push_back(std::make_shared<TestInstant>());
    }
    List("Long", many)->Skip();
    EXPECT_EQ(trace().size(), 10000u);
}

// The player's skip replays the queue: checks follow the branch they took, unevaluated; a check
// that never ran evaluates.
TEST_F(ActionListSkipTest, ThePlayersSkipFollowsRecordedOutputs) {
    auto check = Step<TestCheck>("check");
    check->tag = "check";
    check->endings = {SkipTo(1), SkipTo(2)};
    auto fresh = std::make_shared<TestCheck>();
    fresh->tag = "fresh";
    fresh->result = true;
    fresh->endings = {SkipTo(4), StopEnd()};
    auto* list = List("Cutscene", {check, Step("taken if true", {StopEnd()}),
                                   Step<TestHold>("hold"), fresh, Step("after fresh")});
    list->Interact();
    ASSERT_EQ(trace(), (Strings{"check", "hold"}));
    EXPECT_EQ(check->evaluations, 1);

    check->result = true;
    trace().clear();
    lists->EndCutscene();
    EXPECT_EQ(trace(), (Strings{"hold stopped", "check~", "hold~", "fresh~", "after fresh~"}));
    EXPECT_EQ(check->evaluations, 1) << "followed its last output";
    EXPECT_EQ(fresh->evaluations, 1) << "never ran, so it is evaluated";
}

// Blocking lists make the game state Cutscene. The player's skip first stops skippable blocking
// lists outside the queue, then replays the queue.
TEST_F(ActionListSkipTest, ThePlayersSkipStopsListsOutsideTheQueueThenReplaysIt) {
    Vela::EventSubscription skipped =
        Vela::EventManager::OnSkipCutscene.Add([] { VelaTest::Trace().push_back("skip"); });
    auto* queued = List("Queued", {Step("q1"), Step<TestHold>("qHold"), Step("q3")});
    auto* outside = List("Outside", {Step<TestHold>("oHold")});
    auto* background = List("Background", {Step<TestHold>("bHold")});
    background->actionListType = Vela::ActionListType::RunInBackground;
    queued->Interact();
    outside->Interact(0, false);
    background->Interact();
    Tick();
    EXPECT_EQ(Vela::KickStarter::stateHandler()->gameState(), Vela::GameState::Cutscene);
    EXPECT_TRUE(lists->IsInSkippableCutscene());

    trace().clear();
    lists->EndCutscene();
    EXPECT_EQ(trace(), (Strings{"skip", "oHold stopped", "qHold stopped", "q1~", "qHold~", "q3~"}));
    Tick();
    EXPECT_FALSE(Running(queued));
    EXPECT_FALSE(Running(outside));
    EXPECT_TRUE(Running(background)) << "background lists are left alone";
    EXPECT_EQ(Vela::KickStarter::stateHandler()->gameState(), Vela::GameState::Normal);

    trace().clear();
    lists->EndCutscene();
    EXPECT_TRUE(trace().empty()) << "outside a skippable cutscene the skip does nothing";
}

// Pausing --------------------------------------------------------------------------------------

class ActionListPauseTest : public VelaTest::ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        left = Step<TestHold>("left", {SkipTo(3)});
        right = Step<TestHold>("right", {SkipTo(4)});
        list = List("Paused", {Step<TestParallel>("fork", {SkipTo(1), SkipTo(2)}), left, right,
                               Step("after left", {StopEnd()}), Step("after right", {StopEnd()})});
        list->Interact();
        Tick();
        list->Pause();
        left->release = true;
        Tick();
        right->release = true;
        Tick(3);
    }
    std::shared_ptr<TestHold> left;
    std::shared_ptr<TestHold> right;
    Vela::Cutscene* list = nullptr;
};

TEST_F(ActionListPauseTest, PausingRecordsEveryParallelActionThatFinishes) {
    EXPECT_EQ(trace(), (Strings{"fork", "left", "right"}));
    EXPECT_FALSE(Running(list));
    ASSERT_EQ(lists->ActiveLists().size(), 1u);
    EXPECT_EQ(lists->ActiveLists()[0]->resumeIndices, (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(list->pauseWhenActionFinishes);
}

TEST_F(ActionListPauseTest, ResumingContinuesAfterEachPausedAction) {
    trace().clear();
    lists->Resume(list, false);
    EXPECT_EQ(trace(), (Strings{"after left", "after right"}));
}

TEST_F(ActionListPauseTest, ResumingWithRerunRunsThePausedActionsAgain) {
    trace().clear();
    left->release = false;
    right->release = false;
    lists->Resume(list, true);
    EXPECT_EQ(trace(), (Strings{"left", "right"}));
    EXPECT_TRUE(Running(list));
}

TEST_F(ActionListSkipTest, ResumingFromIndicesOutsideTheListEndsIt) {
    const std::vector<int32_t> cases[] = {{9}, {-1}, {2, 5}};
    for (const std::vector<int32_t>& indices : cases) {
        endedLists.clear();
        auto* list = List("Stale", {Step("a"), Step("b")});
        list->Resume(0, indices, "", false);
        EXPECT_TRUE(trace().empty());
        Tick();
        EXPECT_FALSE(Running(list)) << indices[0];
        EXPECT_FALSE(lists->IsGameplayBlocked()) << indices[0];
        EXPECT_EQ(endedLists, Strings{"Stale"}) << indices[0];
    }
}

TEST_F(ActionListSkipTest, APausedListResumesWithTheParametersItHad) {
    auto hold = Step<TestHold>("hold", {SkipTo(1)});
    auto probe = Step<TestProbe>("probe");
    auto* list = List("Valued", {hold, probe});
    list->useParameters = true;
    Vela::ActionParameter number(0);
    number.parameterType = Vela::ParameterType::Integer;
    number.intValue = 5;
    Vela::ActionParameter text(1);
    text.parameterType = Vela::ParameterType::String;
    text.stringValue = "kept";
    list->parameters = {number, text};
    list->Interact();
    list->Pause();
    hold->release = true;
    Tick(3);
    ASSERT_EQ(lists->ActiveLists().size(), 1u);
    EXPECT_EQ(lists->ActiveLists()[0]->parameterData, "5{PARAM_SEP}kept");

    // Values changed meanwhile (by another list, or a load) do not leak into the resumed run.
    list->parameters[0].intValue = 1;
    lists->Resume(list, false);
    EXPECT_EQ(trace(), (Strings{"hold", "probe=5"}));
    EXPECT_EQ(list->parameters[1].stringValue, "kept");

    // A record without parameter text leaves the values as they are.
    trace().clear();
    Tick(2);
    list->Resume(0, {0}, "", false);
    EXPECT_EQ(trace(), Strings{"probe=5"});
}

TEST_F(ActionListSkipTest, ResumingWithoutIndicesRunsFromTheStart) {
    auto* list = List("Fresh", {Step("a"), Step("b")});
    lists->Resume(list, false);
    EXPECT_EQ(trace(), (Strings{"a", "b"}));
    trace().clear();
    list->Resume(1, {}, "", false);
    EXPECT_EQ(trace(), (Strings{"a", "b"}));
}

}  // namespace
