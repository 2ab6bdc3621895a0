// The running-list registry: records, the skip queue, gameplay blocking, the end of a list
// (queue, variable backup, autosave), ending asset instances, pausing assets, and the save texts.
#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/core/Log.h"
#include "tests/velakit/actions/ListFixture.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/StateHandler.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/RuntimeVariables.h"

namespace {

using VelaTest::Strings;
using VelaTest::TestHold;

// Starts lists and asset runs, ends, pauses or destroys them, and reads the result from the
// records kept by `lists` for scenes and `assets` for asset runs. A record can outlive its run,
// because the skip queue and stored resume points both keep it, so the tests ask separately
// whether a list runs and whether it has a record. Much of the set-up turns isSkippable off for
// that reason: outside the queue, records go as their lists end.
class ActionListRegistryTest : public VelaTest::ListFixture {
protected:
    // The single hold keeps the list running until it is killed or released. With its default
    // settings the list is skippable and blocks gameplay, and its name is also the tag of its step
    // in the trace.
    Vela::Cutscene* Holding(const std::string& name) { return List(name, {Step<TestHold>(name)}); }
    // Returns the first match in the registry's order, or null. The registry owns the record, so
    // the pointer is good only until a purge or a load drops it.
    const Vela::ActiveList* RecordOf(const Vela::ActionList* list) const {
        for (const auto& record : lists->ActiveLists()) {
            if (record->IsFor(list)) {
                return record.get();
            }
        }
        return nullptr;
    }
    // False both for a list with no record and for one whose record is outside the queue.
    bool Queued(const Vela::ActionList* list) const {
        const Vela::ActiveList* record = RecordOf(list);
        return record != nullptr && record->inSkipQueue;
    }
};

TEST_F(ActionListRegistryTest, TheFirstSkippableBlockingListOpensTheQueueAndOthersJoinWhenAsked) {
    auto* opener = Holding("Opener");
    // The second argument is the request to join the queue. It is false here, and the list is
    // queued all the same because no queue was open.
    opener->Interact(0, false);
    EXPECT_TRUE(Queued(opener)) << "opens the queue whatever it was asked";
    EXPECT_TRUE(lists->noPlayerOnStartQueue);

    struct Case {
        const char* what;
        bool skippable;
        Vela::ActionListType type;
        bool ask;
        bool joins;
    };
    // Opener is still holding, so the queue is open for each row and the row's own settings
    // decide. A list joins only if it is skippable, blocks gameplay and asks, all three together.
    const Case cases[] = {
        {"asked", true, Vela::ActionListType::PauseGameplay, true, true},
        {"not asked", true, Vela::ActionListType::PauseGameplay, false, false},
        {"background", true, Vela::ActionListType::RunInBackground, true, false},
        {"not skippable", false, Vela::ActionListType::PauseGameplay, true, false},
    };
    for (const Case& c : cases) {
        auto* list = Holding(c.what);
        // Set before the start, which is when the list is admitted to the queue or left out.
        list->isSkippable = c.skippable;
        list->actionListType = c.type;
        list->Interact(0, c.ask);
        EXPECT_EQ(Queued(list), c.joins) << c.what;
    }

    // A list that a skippable blocking list starts through its ending does not ask.
    auto* follower = Holding("Follower");
    Vela::ActionEnd run;
    run.resultAction = Vela::ResultAction::RunCutscene;
    run.linkedCutscene = follower;
    // Starter is started with a plain Interact, which does ask; Follower is started by the ending
    // of its "go" step, which does not. Follower therefore runs without being queued.
    List("Starter", {Step("go", {run})})->Interact();
    EXPECT_TRUE(Running(follower));
    EXPECT_FALSE(Queued(follower));
}

TEST_F(ActionListRegistryTest, AListHasOneRecordHoweverOftenItStarts) {
    auto* list = Holding("Twice");
    list->Interact();
    // The second start takes over the existing record. With two records the list would be counted
    // twice, and one of them could go on blocking gameplay after the list had ended.
    list->Interact();
    EXPECT_EQ(lists->ActiveLists().size(), 1u);
    EXPECT_TRUE(Running(list));
}

TEST_F(ActionListRegistryTest, ManyListsEndingInAnyOrderKeepEveryAnswerUntilTheLastGoes) {
    // The registry keeps its records in order with holes and indexes them: every answer must
    // hold however the records come and go.
    constexpr int kLists = 100;
    std::vector<Vela::Cutscene*> started;
    for (int i = 0; i < kLists; ++i) {
        started.push_back(Holding("List " + std::to_string(i)));
        started.back()->Interact();
    }
    ASSERT_EQ(lists->ActiveLists().size(), static_cast<size_t>(kLists));
    std::vector<bool> ended(kLists, false);
    for (int n = 0; n < kLists; ++n) {
        // 37 and 100 have no common factor, so n * 37 % 100 visits each index once: 0, 37, 74, 11,
        // 48 and so on.
        const int i = (n * 37) % kLists;  // every list once, in a scattered order
        started[static_cast<size_t>(i)]->Kill();
        ended[static_cast<size_t>(i)] = true;
        const bool last = n + 1 == kLists;
        // Checked after each kill: the answers may change only when n is 99, whichever records
        // went before. Counters that drifted by one would show here at the step where they went
        // wrong.
        ASSERT_EQ(lists->IsGameplayBlocked(), !last) << n;
        ASSERT_EQ(lists->HasSkipQueue(), !last) << n;
        // Checked in full only once, at n = 50, when 51 lists have been killed and the records are
        // a mix of running and ended ones.
        if (n == kLists / 2) {
            for (int k = 0; k < kLists; ++k) {
                EXPECT_EQ(Running(started[static_cast<size_t>(k)]), !ended[static_cast<size_t>(k)])
                    << k;
            }
            // Ended lists wait in the queue, in the order they started.
            ASSERT_EQ(lists->ActiveLists().size(), static_cast<size_t>(kLists));
            // List 5 is not killed until n = 65, so it still runs here, and its record has kept
            // its place although 51 others have ended.
            EXPECT_TRUE(lists->ActiveLists()[5]->IsFor(started[5]));
        }
    }
    EXPECT_TRUE(lists->ActiveLists().empty()) << "the last end closes the queue and purges";
}

TEST_F(ActionListRegistryTest, AListDestroyedWithoutEndingStopsCountingAndGoesAtThePurge) {
    auto* background = Holding("Background");
    background->actionListType = Vela::ActionListType::RunInBackground;
    background->Interact();
    // Outside the queue, so that their records are not kept once they are over.
    auto* blocking = Holding("Blocking");
    blocking->isSkippable = false;
    blocking->Interact();
    auto* other = Holding("Other");
    other->isSkippable = false;
    other->Interact();

    // The owners are destroyed with no Kill first, so neither list goes through its normal end.
    // The registry has to notice by itself that they are gone.
    World().Destroy(&background->Owner());
    World().Destroy(&blocking->Owner());
    Tick();
    EXPECT_TRUE(lists->IsGameplayBlocked()) << "another blocking list runs";
    EXPECT_EQ(lists->ActiveLists().size(), 3u) << "records go when the registry purges";
    other->Kill();
    // Also shows that the destroyed blocking list is no longer counted: if it were, gameplay would
    // stay blocked after the last live list ended.
    EXPECT_FALSE(lists->IsGameplayBlocked());
    EXPECT_TRUE(lists->ActiveLists().empty()) << "the destroyed lists' records went too";
}

TEST_F(ActionListRegistryTest, ARestoredRecordBesideARunningOneIsAnsweredInOrder) {
    auto* list = Holding("Twice");
    list->isSkippable = false;
    list->Interact();
    auto restored = std::make_shared<Vela::ActiveList>();
    restored->actionList = list;
    // The stored resume point is what lets this record outlast a purge, even though it is not
    // running.
    restored->resumeIndices = {0};
    // Added after the running record, so a search by list meets the running one first. The answers
    // below depend on that order.
    lists->AddToList(restored);
    ASSERT_EQ(lists->ActiveLists().size(), 2u);
    EXPECT_TRUE(Running(list));
    EXPECT_FALSE(lists->CanResetSkipVars(list)) << "the first record, the running one, decides";
    // Ending removes only the running record. The restored one becomes the first match, so the
    // list now counts as not running and its skip variables may be reset.
    list->Kill();
    ASSERT_EQ(lists->ActiveLists().size(), 1u) << "the restored one keeps its resume points";
    EXPECT_EQ(lists->ActiveLists()[0], restored);
    EXPECT_FALSE(Running(list));
    EXPECT_TRUE(lists->CanResetSkipVars(list));
    list->Interact();
    EXPECT_EQ(lists->ActiveLists().size(), 1u) << "starting it replaces every record it had";
    EXPECT_TRUE(Running(list));
}

TEST_F(ActionListRegistryTest, BlockingFollowsRunningPauseGameplayLists) {
    auto hold = Step<TestHold>("hold");
    auto* blocking = List("Blocking", {hold});
    auto* background = Holding("Background");
    background->actionListType = Vela::ActionListType::RunInBackground;
    // Started first and alone, to show that a background list does not block gameplay by itself.
    background->Interact();
    EXPECT_FALSE(lists->IsGameplayBlocked());
    blocking->Interact();
    EXPECT_TRUE(lists->IsGameplayBlocked());
    // Passing an action leaves out the list it belongs to. Only the background list is left, so
    // the answer is false; an action can ask this without being blocked by its own list.
    EXPECT_FALSE(lists->IsGameplayBlocked(hold.get())) << "its own list is ignored";

    Engine::LogCapture log;
    // The second argument asks for the reason to be logged. The capture is opened just before, so
    // the warning found comes from this call.
    EXPECT_TRUE(lists->IsGameplayBlocked(nullptr, true));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Cannot save at this time - the ActionList 'Blocking' is blocking "
                             "gameplay."));
    blocking->Kill();
    EXPECT_FALSE(lists->IsGameplayBlocked());
}

TEST_F(ActionListRegistryTest, TheQueueClosesAndVariablesBackUpOnlyWhenTheLastBlockingListEnds) {
    Vela::RuntimeVariables* variables = Vela::KickStarter::runtimeVariables();
    ASSERT_NE(variables, nullptr);
    Vela::GVar score;
    score.type = Vela::VariableType::Integer;
    // The value is 5 and the backup still 0, so the expectations below can tell whether the backup
    // has been taken.
    score.val = 5;
    variables->globalVars = {score};

    auto* first = Holding("First");
    auto* second = Holding("Second");
    first->Interact();
    second->Interact();
    EXPECT_TRUE(Queued(first) && Queued(second));
    // The first end must change nothing: the queue stays open for the second list, and a backup
    // taken now would store values from the middle of a sequence that can still be skipped.
    first->Kill();
    EXPECT_TRUE(Queued(second)) << "another blocking list still runs";
    EXPECT_EQ(variables->globalVars[0].backupVal, 0);
    // The last blocking list to end triggers the rest in one go: the queue closes, 5 is copied to
    // the backup and the ended records are dropped.
    second->Kill();
    EXPECT_FALSE(lists->HasSkipQueue());
    EXPECT_EQ(variables->globalVars[0].backupVal, 5);
    EXPECT_TRUE(lists->ActiveLists().empty()) << "ended records are purged";
}

TEST_F(ActionListRegistryTest, AnAutosaveThatFallsDueDuringACutsceneWaitsForNormal) {
    int saves = 0;
    // Replaces the static save hook with a counter, so the test sees how often a save is started
    // without writing one.
    Vela::ActionListManager::autosave = [&saves] { ++saves; };
    // Lists outside the skip queue, so that their records go as soon as they end.
    auto* saving = Holding("Saving");
    saving->autosaveAfter = true;
    saving->isSkippable = false;
    auto* other = Holding("Other");
    other->isSkippable = false;
    saving->Interact();
    other->Interact();
    Tick();
    // The list that wants the autosave ends while another still blocks gameplay. The request is
    // kept in saveAfterCutscene and not dropped.
    saving->Kill();
    Tick(2);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(lists->saveAfterCutscene);
    // Freeing gameplay is not enough by itself: the count is still 0 right after the kill and
    // rises only during the next Tick.
    other->Kill();
    EXPECT_EQ(saves, 0);
    Tick();
    EXPECT_EQ(saves, 1) << "saved when Normal is entered";
    // Two more frames must not save again, so the pending request is cleared once it has been
    // served.
    Tick(2);
    EXPECT_EQ(saves, 1);

    auto* alone = Holding("Alone");
    alone->autosaveAfter = true;
    // Unlike the list above, this one starts and ends with no Tick between and with nothing else
    // blocking, and the save is made within Kill.
    alone->Interact();
    alone->Kill();
    EXPECT_EQ(saves, 2) << "with gameplay free it saves at once";
}

TEST_F(ActionListRegistryTest, KillingOneScenesListsLeavesOthersAndAssetRuns) {
    auto* here = Holding("Here");
    here->Interact();
    Vela::ActionListAsset asset;
    asset.name = "Elsewhere";
    asset.actions = {Step<TestHold>("asset")};
    Vela::RuntimeActionList* run = asset.Interact();
    // Scene 7 is not the scene of the list, so the call must leave it running. The call after it
    // uses the list's own build index.
    lists->KillAllFromScene(7);
    EXPECT_TRUE(Running(here));
    lists->KillAllFromScene(here->Owner().GetScene()->BuildIndex());
    EXPECT_FALSE(Running(here));
    // The asset run belongs to no scene's lists and stays, although it was started while that
    // scene was open.
    EXPECT_TRUE(Running(run));
}

TEST_F(ActionListRegistryTest, EndingAnAssetsInstancesCanSpareTheCaller) {
    Vela::ActionListAsset twin;
    twin.name = "Twin";
    twin.canRunMultipleInstances = true;
    // Keeps the runs out of the skip queue, so that an ended instance also loses its record.
    twin.isSkippable = false;
    twin.actions = {Step<TestHold>("held")};
    Vela::RuntimeActionList* first = twin.Interact();
    Vela::RuntimeActionList* second = twin.Interact();
    Vela::RuntimeActionList* third = twin.Interact();
    // The action passed in identifies the caller. Each instance has its own copies, so
    // first->actions[0] belongs to the first run alone; of three runs that one is spared and 2 is
    // returned.
    EXPECT_EQ(assets->EndAssetList(&twin, first->actions[0].get(), true), 2);
    EXPECT_TRUE(Running(first));
    EXPECT_FALSE(Running(second) || Running(third));

    Engine::LogCapture log;
    // Only the spared run is left, which is why the message counts 1 and not 3.
    twin.KillAllInstances();
    EXPECT_FALSE(Running(first));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Info,
                             "Ended 1 instances of the ActionList Asset 'Twin'"));
}

TEST_F(ActionListRegistryTest, AnEndedInstanceInTheSkipQueueKeepsItsRecord) {
    Vela::ActionListAsset queued;
    queued.name = "Queued";
    queued.actions = {Step<TestHold>("held")};
    // Alone and skippable, this run opens the queue, and that is what makes the registry keep its
    // record after the end.
    queued.Interact();
    Engine::LogCapture log;
    EXPECT_EQ(assets->EndAssetList(&queued, nullptr, true), 1) << "ended, though kept";
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Ended asset Queued, but ActiveList data is retained."));
    // The kept record must not make the asset look as if it were still running.
    EXPECT_FALSE(assets->IsListRunning(&queued));
}

TEST_F(ActionListRegistryTest, EndingSeveralInstancesEndsEachOnceAndCountsThem) {
    // In the skip queue an ended instance keeps its record; outside it the record goes.
    enum class Queue { None, All, First };
    struct Case {
        const char* what;
        Queue queue;
        bool forceEndAll;
        // What EndAssetList must return: the number of runs it ended, whether or not their records
        // stay.
        int32_t ended;
        // How many of the ended runs keep their records, counted through the warning logged for
        // each.
        size_t retained;
    };
    const Case cases[] = {
        {"outside the queue, all", Queue::None, true, 3, 0},
        {"queued, all", Queue::All, true, 3, 3},
        {"queued, one", Queue::All, false, 1, 1},
        {"first queued, all", Queue::First, true, 3, 1},
        {"first queued, one", Queue::First, false, 1, 1},
    };
    for (const Case& c : cases) {
        Vela::ActionListAsset asset;
        asset.name = "Many";
        asset.canRunMultipleInstances = true;
        asset.isSkippable = c.queue != Queue::None;
        asset.actions = {Step<TestHold>("held")};
        // With Queue::First no run asks, yet the first opens the queue and the other two stay
        // outside. Ending all three gives 3 ended and 1 retained; ending one takes the earliest,
        // which is the queued one, and gives 1 and 1.
        for (int i = 0; i < 3; ++i) {
            // A run that does not ask joins only a queue that is not open yet.
            Vela::AdvGame::RunActionListAsset(&asset, 0, c.queue == Queue::All);
        }
        Engine::LogCapture log;
        EXPECT_EQ(assets->EndAssetList(&asset, nullptr, c.forceEndAll), c.ended) << c.what;
        // Counts running instances and not records: in the "queued, all" row the answer is 0
        // although three records are retained.
        EXPECT_EQ(assets->GetNumInstances(&asset), 3 - c.ended) << c.what;
        size_t warnings = 0;
        for (const Engine::LogRecord& record : log.records) {
            // The comparison adds 1 for each log record that contains the text, so repeated
            // warnings for one run would also be noticed.
            warnings += record.message.find("Ended asset Many, but ActiveList data is retained.") !=
                        std::string::npos;
        }
        EXPECT_EQ(warnings, c.retained) << c.what;
        // Leaves the next row with no records and a closed queue. If the queue stayed open, the
        // first run of a "first queued" row would no longer be the one to open it.
        Vela::ActionListManager::KillAll();
        lists->PurgeLists();
        lists->ResetSkippableData();
        Tick();
    }

    Vela::ActionListAsset asset;
    asset.name = "Counted";
    asset.canRunMultipleInstances = true;
    asset.actions = {Step<TestHold>("held")};
    asset.Interact();
    asset.Interact();
    Engine::LogCapture log;
    // Both runs were queued and keep their records, yet each is counted once.
    asset.KillAllInstances();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Info,
                             "Ended 2 instances of the ActionList Asset 'Counted'"));
}

TEST_F(ActionListRegistryTest, PausingOneInstanceChangesOnlyItsOwnRecord) {
    Vela::ActionListAsset asset;
    asset.name = "Pair";
    asset.canRunMultipleInstances = true;
    asset.isSkippable = false;
    // Two separate paths in one asset: "a" at 0 skips to 2 and "b" at 1 skips to 3. The step
    // traced after a resume therefore tells which run it came from.
    asset.actions = {Step<TestHold>("a", {SkipTo(2)}), Step<TestHold>("b", {SkipTo(3)}),
                     Step("after a", {StopEnd()}), Step("after b", {StopEnd()})};
    Vela::RuntimeActionList* first = asset.RunFromIndex(0);
    Vela::RuntimeActionList* second = asset.RunFromIndex(1);
    ASSERT_EQ(assets->Pause(&asset).size(), 2u);
    // Releases the first run's own copy only, and the second is released two frames later. The
    // waits finish at different times, so a resume point written to the wrong record would show.
    static_cast<TestHold*>(first->actions[0].get())->release = true;
    Tick(2);
    static_cast<TestHold*>(second->actions[1].get())->release = true;
    Tick(3);
    ASSERT_EQ(assets->ActiveLists().size(), 2u);
    // The index stored is that of the step that was waiting, not of the one after it. Resuming
    // from 0 follows the ending of "a" to 2.
    EXPECT_EQ(assets->ActiveLists()[0]->resumeIndices, std::vector<int32_t>{0});
    EXPECT_EQ(assets->ActiveLists()[1]->resumeIndices, std::vector<int32_t>{1});
    trace().clear();
    assets->Resume(&asset, false);
    EXPECT_EQ(trace(), (Strings{"after a", "after b"}));
    // Clears the resumed runs and their records before the second half, which reads the records by
    // position.
    Vela::ActionListManager::KillAll();
    Tick();
    lists->PurgeLists();

    // Pausing one of two runs: the other one runs on, untouched, through the resume.
    Vela::RuntimeActionList* paused = asset.RunFromIndex(0);
    Vela::RuntimeActionList* running = asset.RunFromIndex(1);
    // Pauses this run alone, whereas Pause on the registry above took both runs of the asset.
    paused->Pause();
    static_cast<TestHold*>(paused->actions[0].get())->release = true;
    Tick(3);
    ASSERT_EQ(assets->ActiveLists().size(), 2u);
    EXPECT_EQ(assets->ActiveLists()[0]->resumeIndices, std::vector<int32_t>{0});
    // A run that was never paused has no resume points, so the resume below has nothing to restart
    // for it and "b" is not run a second time.
    EXPECT_TRUE(assets->ActiveLists()[1]->resumeIndices.empty());
    trace().clear();
    assets->Resume(&asset, false);
    EXPECT_EQ(trace(), Strings{"after a"});
    EXPECT_TRUE(Running(running));
    EXPECT_EQ(assets->GetNumInstances(&asset), 2) << "the resumed run and the running one";
}

TEST_F(ActionListRegistryTest, GatheringTheSaveTextNeverStartsAnAutosave) {
    int saves = 0;
    // True only while the save text is being gathered, so the hook can tell a save started from
    // inside that call from one that comes later.
    bool saving = false;
    bool nested = false;
    Vela::ActionListManager::autosave = [&] {
        nested = nested || saving;
        ++saves;
    };
    auto* list = Holding("Saving");
    list->autosaveAfter = true;
    list->Interact();
    // Killing every list leaves records that only a later purge removes.
    lists->KillAllLists();
    saving = true;
    // The list was killed and has no resume points, so the text is empty. Its autosave has fallen
    // due but must wait, or one save would begin in the middle of another.
    EXPECT_EQ(lists->GetSaveData(nullptr), "");
    saving = false;
    EXPECT_FALSE(nested);
    EXPECT_EQ(saves, 0);
    Tick();
    EXPECT_EQ(saves, 1) << "the autosave that fell due follows the save";
}

TEST_F(ActionListRegistryTest, PausedAssetRunsResumeInNewInstances) {
    Vela::ActionListAsset asset;
    asset.name = "Pausable";
    // The asset does not run multiple instances, so its run shares this very object and the test
    // can release it directly.
    auto hold = Step<TestHold>("hold", {SkipTo(1)});
    asset.actions = {hold, Step("after")};
    asset.Interact();
    std::vector<Vela::RuntimeActionList*> paused = assets->Pause(&asset);
    ASSERT_EQ(paused.size(), 1u);
    hold->release = true;
    Tick(3);
    // The paused run has ended once its hold is released, but the record stays because it carries
    // the resume point.
    EXPECT_FALSE(assets->IsListRunning(&asset));
    ASSERT_EQ(assets->ActiveLists().size(), 1u);
    EXPECT_EQ(assets->ActiveLists()[0]->resumeIndices, std::vector<int32_t>{0});

    trace().clear();
    assets->Resume(&asset, false);
    // The trace holds "after" and no second "hold": the resumed run goes on from the finished step
    // and does not repeat it.
    EXPECT_EQ(trace(), Strings{"after"});
    Tick(2);
    EXPECT_TRUE(assets->ActiveLists().empty());

    Engine::LogCapture log;
    trace().clear();
    // The hold is shared between runs and still released from before, so it is reset to make the
    // new run wait again.
    hold->release = false;
    // The earlier resume used up the stored point, so this call finds none, warns, and starts at
    // the first step.
    assets->Resume(&asset, false);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "No resume data found for 'Pausable' - running from start."));
    EXPECT_EQ(trace(), Strings{"hold"});
}

// Save texts ------------------------------------------------------------------------------------

class ActionListSaveTest : public ActionListRegistryTest {
protected:
    void SetUp() override {
        // Comes first, since the base set-up has to be done before the world is searched for the
        // object.
        ActionListRegistryTest::SetUp();
        authored = World().FindObject("Authored")->GetComponent<Vela::Cutscene>();
        ASSERT_NE(authored, nullptr);
    }
    Vela::Cutscene* authored = nullptr;
};

TEST_F(ActionListSaveTest, ScenePieceTextsRoundTrip) {
    // Seven fields divided by colons: the list's ID, the resume indices joined by "]", the start
    // index, two flags, and two texts of which the last is the parameter data. The second row has
    // no resume index and starts at 2, and its record must survive all the same.
    const char* texts[] = {
        "4521:3]7:0:1:0::",
        "4521::2:1:0::",
        "4521:1:0:0:0::5{PARAM_SEP}hello",
    };
    for (const char* text : texts) {
        lists->LoadData(text, nullptr);
        // One record on each pass, so a load replaces what the registry held and does not add to
        // it.
        ASSERT_EQ(lists->ActiveLists().size(), 1u) << text;
        EXPECT_TRUE(lists->ActiveLists()[0]->IsFor(authored)) << text;
        EXPECT_EQ(lists->GetSaveData(nullptr), text);
    }
}

TEST_F(ActionListSaveTest, RunningListsAndListsWithoutAConstantIDAreLeftOut) {
    // Builds a record like that of a paused list: it has resume points and is not marked as
    // running.
    auto paused = [](Vela::ActionList* list, std::vector<int32_t> indices) {
        auto record = std::make_shared<Vela::ActiveList>();
        record->actionList = list;
        record->resumeIndices = std::move(indices);
        return record;
    };
    authored->Interact();
    // Has no list at all, so there is nothing to save it under; it must be passed over without
    // failing.
    lists->AddToList(std::make_shared<Vela::ActiveList>());
    EXPECT_EQ(lists->GetSaveData(nullptr), "") << "a running record and an empty one";
    // Ends the running list, so that the record added for it below is the one that gets saved.
    authored->Kill();

    lists->AddToList(paused(Holding("Unnamed"), {0}));
    lists->AddToList(paused(authored, {2}));
    Engine::LogCapture log;
    // The list without an ID contributes an empty entry, but its separator is still written, so
    // the text begins with "|".
    EXPECT_EQ(lists->GetSaveData(nullptr), "|4521:2:0:0:0::");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Data for the ActionList 'Unnamed' was not saved because it has no "
                             "Constant ID."));

    lists->LoadData("|4521:2:0:0:0::", nullptr);
    ASSERT_EQ(lists->ActiveLists().size(), 1u) << "the empty entry restores nothing";
    EXPECT_TRUE(lists->ActiveLists()[0]->IsFor(authored));
}

TEST_F(ActionListSaveTest, BrokenTextsRestoreWhatTheyCan) {
    Engine::LogCapture log;
    // Two of the seven fields are present, hence the 5 in the warning. Of the four indices "x" is
    // no number and -1 is negative, so 3 and 7 are kept, and the missing start index falls back to
    // 0.
    lists->LoadData("4521:3]x]-1]7", nullptr);
    ASSERT_EQ(lists->ActiveLists().size(), 1u);
    // Refers to a record that the next LoadData replaces, so it is read only up to there and the
    // record is fetched again afterwards.
    const Vela::ActiveList& record = *lists->ActiveLists()[0];
    EXPECT_EQ(record.resumeIndices, (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(record.startIndex, 0);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "is missing 5 of its fields"));

    lists->LoadData("4521::one:1:0::", nullptr);
    EXPECT_EQ(lists->ActiveLists()[0]->startIndex, 0);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "has an unreadable start index"));

    // No list in the scene has this ID, and the load before it leaves nothing behind either, so
    // the registry ends up empty.
    lists->LoadData("999:1:0:0:0::", nullptr);
    EXPECT_TRUE(lists->ActiveLists().empty()) << "a list that is gone is dropped";
}

TEST_F(ActionListSaveTest, TheParameterTextIsEscapedInItsRecord) {
    auto record = std::make_shared<Vela::ActiveList>();
    record->actionList = authored;
    record->resumeIndices = {2};
    // Holds both characters that divide fields and records. They are written as *COLON* and
    // *PIPE*, while {PARAM_SEP} contains neither and passes through unchanged.
    record->parameterData = "a:b|c{PARAM_SEP}d";
    lists->AddToList(record);
    const std::string text = lists->GetSaveData(nullptr);
    EXPECT_EQ(text, "4521:2:0:0:0::a*COLON*b*PIPE*c{PARAM_SEP}d");

    Engine::LogCapture log;
    // The second text was written before the field was escaped.
    for (const std::string& saved : {text, std::string("4521:2:0:0:0::a:b")}) {
        lists->LoadData(saved, nullptr);
        ASSERT_EQ(lists->ActiveLists().size(), 1u) << saved;
        EXPECT_TRUE(lists->ActiveLists()[0]->IsFor(authored));
    }
    // Reads the result of the loop's last pass, which was the unescaped text; the escaped one is
    // loaded again below to check its own contents.
    EXPECT_EQ(lists->ActiveLists()[0]->parameterData, "a:b");
    lists->LoadData(text, nullptr);
    EXPECT_EQ(lists->ActiveLists()[0]->parameterData, "a:b|c{PARAM_SEP}d");
    // Covers the three loads above: neither form of the text may be reported as damaged.
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0u);
}

TEST_F(ActionListSaveTest, ARecordSavedAsRunningLoadsAsNotRunning) {
    struct Case {
        const char* text;
        size_t records;
        const char* saved;
    };
    const Case cases[] = {
        {"4521::0:0:1::", 0, ""},
        {"4521:3:0:1:1::", 1, "4521:3:0:1:0::"},
    };
    for (const Case& c : cases) {
        lists->LoadData(c.text, nullptr);
        EXPECT_FALSE(Running(authored)) << c.text;
        EXPECT_FALSE(lists->IsGameplayBlocked()) << c.text;
        EXPECT_EQ(lists->GetSaveData(nullptr), c.saved) << c.text;
        EXPECT_EQ(lists->ActiveLists().size(), c.records) << c.text;
    }
    assets->LoadData("Paused:1:0:0:1::");
    // Uses at(), which throws if the load left no record, so the test fails there and does not
    // read past the end.
    EXPECT_FALSE(assets->IsListRunning(assets->ActiveLists().at(0)->actionListAsset.Get()));
    EXPECT_EQ(assets->GetSaveData(), "Paused:1:0:0:0::");
}

TEST_F(ActionListSaveTest, AssetRecordsRoundTripByName) {
    Engine::LogCapture log;
    // Asset records begin with the asset's name where scene records have an ID. "Missing" matches
    // no asset, so its entry is dropped with a warning and the one beside it is still restored.
    assets->LoadData("Paused:0:0:0:0::|Missing:0:0:0:0::");
    ASSERT_EQ(assets->ActiveLists().size(), 1u);
    EXPECT_EQ(assets->ActiveLists()[0]->actionListAsset->name, "Paused");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Could not restore data related to the ActionList asset 'Missing' - "
                             "to restore it correctly, the asset must be placed in a folder named "
                             "Resources."));
    EXPECT_EQ(assets->GetSaveData(), "Paused:0:0:0:0::");

    // Resuming continues from the restored index.
    assets->Resume(assets->ActiveLists()[0]->actionListAsset.Get(), false);
    // The stored index 0 is the step already done, so the trace starts with the one that follows.
    EXPECT_EQ(trace(), Strings{"second"});
}

TEST_F(ActionListSaveTest, ALoadedPausedSceneListResumesFromItsIndices) {
    // The fields say paused at index 1 and not running, so Resume has a point to continue from
    // although the list never ran in this test.
    lists->LoadData("4521:1:0:0:0::", nullptr);
    lists->Resume(authored, false);
    EXPECT_EQ(trace(), Strings{"joined"}) << "the check after index 1 failed and skipped to 3";
}

}  // namespace
