// Asset runs: instances cloned or shared, their names and records, surviving scene changes, the
// starter component, and the run operations' parameter handling.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/Assets.h"
#include "engine/core/Log.h"
#include "tests/velakit/actions/ListFixture.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListStarter.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"

namespace {

using VelaTest::Strings;
using VelaTest::TestHold;
using VelaTest::TestProbe;

// Runs action list assets directly, through scene lists that point at them and through a starter
// component, then compares the trace their steps leave with the records the registries hold.
// Whether two runs have the same action objects is judged by comparing pointers, and whether a
// run's object is gone by an Engine::Ref taken while it was alive. Several assets are locals of
// their test, so their settings can be changed between runs without touching loaded content.
class ActionListAssetTest : public VelaTest::ListFixture {
protected:
    // Goes through the engine's asset store, so the result can be null; the tests assert on it
    // before they use it.
    static Vela::ActionListAsset* Asset(const std::string& path) {
        return Engine::Assets().Load<Vela::ActionListAsset>(path);
    }
    /// A scene list that runs the asset's own action objects.
    Vela::Cutscene* SharingList(const std::string& name, Vela::ActionListAsset& asset) {
        auto* list = World().CreateObject(name)->AddComponent<Vela::Cutscene>();
        // The source and the asset are set before DownloadParameters is called, so that call finds
        // the list already pointing at the asset. Two lists made from one asset end up running the
        // same action objects.
        list->source = Vela::ActionListSource::AssetFile;
        list->assetFile = &asset;
        list->DownloadParameters();
        return list;
    }
    // Serves both as an asset's authored default and as a starter's override; the ID is what ties
    // the two together.
    static Vela::ActionParameter IntegerParameter(int32_t id, int32_t value) {
        Vela::ActionParameter p(id);
        p.parameterType = Vela::ParameterType::Integer;
        p.intValue = value;
        return p;
    }
};

TEST_F(ActionListAssetTest, InstancesOfAMultiInstanceAssetRunOnTheirOwnCopies) {
    Vela::ActionListAsset* twin = Asset("ActionLists/Twin");
    ASSERT_NE(twin, nullptr);
    Vela::RuntimeActionList* first = twin->Interact();
    Vela::RuntimeActionList* second = twin->Interact();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Owner().name, "Twin");
    EXPECT_EQ(second->Owner().name, "Twin 1");
    // Action 1 is the held step. Three different pointers, one for each run and one for the asset,
    // show that the actions were cloned for each run.
    EXPECT_NE(first->actions[1], second->actions[1]);
    EXPECT_NE(first->actions[1], twin->actions[1]);
    // The fork names its target by reference; each copy reaches its own copy of it.
    EXPECT_EQ(trace(), (Strings{"fork", "held", "fork", "held"}));
    EXPECT_TRUE(first->actions[1]->isRunning && second->actions[1]->isRunning);
    // The asset's own step stays idle because only the copies were started; running state left in
    // it would leak into later clones.
    EXPECT_FALSE(twin->actions[1]->isRunning);
    EXPECT_EQ(assets->GetNumInstances(twin), 2);
}

TEST_F(ActionListAssetTest, ASingleInstanceAssetReplacesItsRunAndSharesItsActions) {
    Vela::ActionListAsset* single = Asset("ActionLists/Single");
    ASSERT_NE(single, nullptr);
    Vela::RuntimeActionList* first = single->Interact();
    Vela::RuntimeActionList* second = single->Interact();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->Owner().name, "Single 1");
    // The opposite of the multi-instance case: both runs point at the asset's own objects, so
    // state set on an action through one run is seen by the other.
    EXPECT_EQ(first->actions[0], single->actions[0]);
    EXPECT_EQ(second->actions[0], single->actions[0]);
    // The record is replaced as soon as the second run starts, while the first run's object lasts
    // until the next Tick.
    ASSERT_EQ(assets->ActiveLists().size(), 1u);
    EXPECT_TRUE(assets->ActiveLists()[0]->IsFor(second));
    // Taken while the first run still exists. The reference turns false when the object goes,
    // whereas the raw pointer would dangle and must not be used after the Tick.
    Engine::Ref<Vela::RuntimeActionList> firstRef(first);
    Tick();
    EXPECT_FALSE(firstRef) << "the replaced run's object is destroyed";
    EXPECT_TRUE(Running(second));
}

TEST_F(ActionListAssetTest, OnlyNonSkippableSurvivingInstancesOutliveASceneChange) {
    // Each asset gets a hold of its own, so the three runs stay active side by side and share no
    // state.
    auto make = [](const std::string& name, bool survive, bool skippable) {
        auto asset = std::make_unique<Vela::ActionListAsset>();
        asset->name = name;
        asset->canSurviveSceneChanges = survive;
        asset->isSkippable = skippable;
        asset->actions = {Step<TestHold>(name)};
        return asset;
    };
    Tick();  // the first scene has arrived, so only the change below is under way
    auto survivor = make("Survivor", true, false);
    auto skippable = make("Skippable", true, true);
    auto plain = make("Plain", false, false);
    Vela::RuntimeActionList* kept = survivor->Interact();
    // The two runs expected to disappear are held by reference; only the survivor is kept as a raw
    // pointer.
    Engine::Ref<Vela::RuntimeActionList> skipped(skippable->Interact());
    Engine::Ref<Vela::RuntimeActionList> dropped(plain->Interact());
    // The run shares the asset's own action, so the polls made on behalf of the run can be counted
    // on the asset.
    auto* hold = static_cast<TestHold*>(survivor->actions[0].get());

    // The order matters: the before event marks the runs, the load swaps the scene, and the after
    // event ends the waiting. The ticks in between show that a marked run is not polled.
    Vela::KickStarter::eventManager()->Call_OnBeforeChangeScene();
    EXPECT_TRUE(kept->isChangingScene);
    Tick(2);
    EXPECT_EQ(hold->polls, 0) << "running actions wait while the scene changes";
    ASSERT_TRUE(Load("Other"));
    Vela::KickStarter::eventManager()->Call_OnAfterChangeScene(Vela::LoadingGame::No);
    Tick();
    EXPECT_FALSE(skipped);
    EXPECT_FALSE(dropped);
    // Asserted first, since the next line reads through a raw pointer that is valid only if the
    // run survived.
    ASSERT_TRUE(Vela::KickStarter::actionListManager()->IsListRunning(kept));
    EXPECT_FALSE(kept->isChangingScene);
    EXPECT_EQ(hold->polls, 2) << "polled once the change is over, and again at the frame's end";
}

TEST_F(ActionListAssetTest, AListWhoseSharedWaitIsResetByAnotherListEnds) {
    Vela::ActionListAsset asset;
    asset.name = "Shared";
    asset.actions = {Step<TestHold>("held"), Step("next")};
    auto* waiting = SharingList("Waiting", asset);
    auto* other = SharingList("Other", asset);
    waiting->Interact();
    Tick();
    // Starting the second list stops the shared hold and runs it again, which gives the trace's
    // second and third entries; Kill then stops it once more for the fourth. The first list's wait
    // is now gone without having been released.
    other->Interact();
    other->Kill();
    Tick(2);
    EXPECT_FALSE(Running(waiting));
    EXPECT_EQ(trace(), (Strings{"held", "held stopped", "held", "held stopped"}))
        << "nothing after the wait";
    // The first list must end exactly once, even though its wait was cut short from outside and
    // "next" never ran.
    EXPECT_EQ(std::count(endedLists.begin(), endedLists.end(), "Waiting"), 1);
    EXPECT_TRUE(lists->ActiveLists().empty());
}

// Notes where its list says it lives: "tag@asset" or "tag@scene".
class TestWhere : public VelaTest::TestAction {
public:
    float Run() override {
        // Reads the flag while the action runs, not when it is built, so the trace shows what the
        // list set just before the run.
        VelaTest::Trace().push_back(tag + (isAssetFile ? "@asset" : "@scene"));
        return 0;
    }
};

TEST_F(ActionListAssetTest, AnAssetsActionsAreAssetActionsHoweverTheAssetIsReached) {
    Vela::ActionListAsset* loaded = Asset("ActionLists/Single");
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->actions[0]->isAssetFile) << "set when the asset is read";

    Vela::ActionListAsset asset;
    asset.name = "Where";
    auto shared = Step<TestWhere>("shared");
    asset.actions = {shared};
    // The same action object is reached first through a scene list and then through the asset
    // itself; both runs must report the asset.
    SharingList("Sharing", asset)->Interact();
    asset.Interact();
    auto misplaced = Step<TestWhere>("own");
    // Set wrongly on purpose: a scene list has to correct the flag on its own actions, so the
    // trace says "own@scene".
    misplaced->isAssetFile = true;
    List("Scene", {misplaced})->Interact();
    EXPECT_EQ(trace(), (Strings{"shared@asset", "shared@asset", "own@scene"}));
}

TEST_F(ActionListAssetTest, AStarterRunsAnAssetOncePerParameterSet) {
    Vela::ActionListAsset asset;
    asset.name = "Probe";
    asset.canRunMultipleInstances = true;
    asset.useParameters = true;
    // The default of -1 is missing from the expected trace, so a run that ignored the starter's
    // values would be noticed.
    asset.parameters = {IntegerParameter(0, -1)};
    auto probe = Step<TestProbe>("probe");
    asset.actions = {probe};
    auto* starter = World().CreateObject("Starter")->AddComponent<Vela::ActionListStarter>();
    starter->actionListSource = Vela::ActionListSource::AssetFile;
    starter->actionListAsset = &asset;
    starter->setParameters = true;
    starter->runMultipleTimes = true;
    starter->initialGUIData.fromParameters = {IntegerParameter(0, 10)};
    // The successive sets come after the initial one, so the three runs carry 10, then 11, then
    // 12, each in an instance of its own.
    starter->successiveGUIData.resize(2);
    starter->successiveGUIData[0].fromParameters = {IntegerParameter(0, 11)};
    starter->successiveGUIData[1].fromParameters = {IntegerParameter(0, 12)};
    starter->RunActionList();
    EXPECT_EQ(trace(), (Strings{"probe=10", "probe=11", "probe=12"}));

    trace().clear();
    Engine::LogCapture log;
    // Without multiple instances the starter refuses altogether: it warns and runs nothing, not
    // even the initial set.
    asset.canRunMultipleInstances = false;
    starter->RunActionList();
    EXPECT_TRUE(trace().empty());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Cannot set run multiple parameter configurations because the "
                             "ActionList asset 'Probe' has 'Can run multiple instances?' "
                             "unchecked."));
}

TEST_F(ActionListAssetTest, RunningWithAParameterValue) {
    Vela::ActionListAsset asset;
    asset.name = "Valued";
    asset.useParameters = true;
    Vela::ActionParameter text(1);
    text.parameterType = Vela::ParameterType::String;
    asset.parameters = {IntegerParameter(0, 0), text};
    asset.actions = {Step<TestProbe>("probe")};
    Engine::LogCapture log;
    // Only the first call changes anything. Parameter 1 holds a string and ID 9 does not exist, so
    // the later runs still see the 7 given here and not the authored 0. The string parameter
    // appears in the warning by its label, the unknown one by its number.
    Vela::AdvGame::RunActionListAsset(&asset, 0, 7);
    Vela::AdvGame::RunActionListAsset(&asset, 1, 8);
    Vela::AdvGame::RunActionListAsset(&asset, 9, 9);
    EXPECT_EQ(trace(), (Strings{"probe=7", "probe=7", "probe=7"})) << "each still runs";
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Cannot update Valued's parameter 'Parameter 2' because it's value "
                             "is not integer-based."));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "Cannot update Valued's parameter 9"));
}

TEST_F(ActionListAssetTest, RunTimeParametersAreMadeTogetherInAuthoredOrder) {
    Vela::ActionListAsset asset;
    asset.useParameters = true;
    asset.parameters = {IntegerParameter(5, 50), IntegerParameter(2, 20)};
    // Asks for the second authored parameter first. If run-time parameters were made one by one on
    // request, ID 2 would come before ID 5 in the list below.
    ASSERT_NE(asset.GetParameter(2), nullptr);
    const Vela::ParameterList* runtime = asset.GetParameters();
    ASSERT_EQ(runtime->size(), 2u);
    EXPECT_EQ((*runtime)[0].ID, 5);
    EXPECT_EQ((*runtime)[1].ID, 2);
    // Writes to the run-time parameter; the authored one must still read 20 afterwards, so that a
    // later start can begin from it.
    asset.GetParameter(2)->intValue = 21;
    EXPECT_EQ(asset.parameters[1].intValue, 20) << "the defaults never change";
}

TEST_F(ActionListAssetTest, ACopyOfAnAssetIsDeep) {
    Vela::ActionListAsset* twin = Asset("ActionLists/Twin");
    std::unique_ptr<Vela::ActionListAsset> copy = Engine::CloneAsset(*twin);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->actions.size(), 2u);
    EXPECT_NE(copy->actions[1], twin->actions[1]);
    // The ending's target must be the copy's own second action. A shallow copy would leave it
    // pointing into the original asset, and running the copy would then start the original's step.
    EXPECT_EQ(copy->actions[0]->endings[0].skipActionActual.Get(), copy->actions[1].get());
    EXPECT_EQ(static_cast<VelaTest::TestHold*>(copy->actions[1].get())->tag, "held");
}

}  // namespace
