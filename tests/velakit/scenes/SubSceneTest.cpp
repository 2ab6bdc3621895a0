// Scenes opened beside the main one, their save text, removing and resetting scenes, and objects
// scheduled for deletion.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "tests/velakit/actions/TestActions.h"
#include "tests/velakit/scenes/SceneFixture.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/characters/Player.h"
#include "velakit/save/PlayerData.h"
#include "velakit/scenes/SubScene.h"

namespace {

using Engine::LogCapture;
using Engine::LogSeverity;
using VelaTest::SceneFixture;
using VelaTest::Strings;

// Checks how the scene changer keeps a main scene and the scenes opened beside it. Tests call the
// changer, tick, and then compare three views: the scenes the world has loaded, the sub-scenes the
// changer has registered, and the framework object that KickStarter returns. Several steps take
// effect in two stages, one inside the call and one at the end of a frame, so the place of each
// tick matters as much as the call. Lists held on an unreleased action show whether a removal
// stopped them.
class SubSceneTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        VelaTest::RegisterTestActions();
    }

    // Reads what the changer has registered, by scene index. Open() asks the world what is loaded
    // instead, and the two can differ until the frame ends.
    std::vector<int32_t> Registered() const {
        std::vector<int32_t> indices;
        for (const Vela::SubScene* sub : changer->SubScenes()) {
            indices.push_back(sub->SceneIndex());
        }
        return indices;
    }
    /// A list in the active scene, held on its one action until the test ends.
    Vela::Cutscene* RunningList(const std::string& name) {
        auto* list = World().CreateObject(name)->AddComponent<Vela::Cutscene>();
        auto hold = std::make_shared<VelaTest::TestHold>();
        hold->tag = name;
        list->actions = {hold};
        list->Interact();
        return list;
    }
    static bool Running(const Vela::ActionList* list) {
        return Vela::KickStarter::actionListManager()->IsListRunning(list);
    }
};

TEST_F(SubSceneTest, AnAddedSceneIsWrappedAndLeavesTheMainSceneInCharge) {
    Engine::SceneObject* mainEngine = Vela::KickStarter::GameEngine();
    std::vector<Vela::SubScene*> added;
    Vela::EventSubscription onAdd =
        Vela::EventManager::OnAddSubScene.Add([&added](Vela::SubScene* s) { added.push_back(s); });

    EXPECT_TRUE(changer->AddSubScene(kAnnex));
    EXPECT_FALSE(changer->AddSubScene(kAnnex)) << "a second add before it registers loads nothing";
    EXPECT_FALSE(changer->AddSubScene(kHall)) << "the active scene";
    // The scenes root ends at index 5, so 9 names no scene and the call must return false.
    EXPECT_FALSE(changer->AddSubScene(9));
    Tick();
    EXPECT_EQ(Open(), (Strings{"Hall", "Annex"}));
    EXPECT_EQ(Registered(), std::vector<int32_t>{kAnnex});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->Owner().name, "SubScene 3");
    // The added scene brings a framework object and a camera of its own. Both stay loaded but
    // switched off, and the wrapper keeps hold of them. That is why KickStarter still returns the
    // main scene's framework object below.
    ASSERT_TRUE(added[0]->kickStarter);
    EXPECT_FALSE(added[0]->kickStarter->Owner().ActiveSelf());
    ASSERT_TRUE(added[0]->mainCamera);
    EXPECT_FALSE(added[0]->mainCamera->Owner().ActiveSelf());
    EXPECT_EQ(Vela::KickStarter::GameEngine(), mainEngine);
    EXPECT_FALSE(changer->AddSubScene(kAnnex)) << "already open";
    EXPECT_EQ(changer->DrawStatus(), "Active scene: Hall\nSub-scenes: Annex");

    // No frame passes before the next check, so the list has to be emptied inside the call itself.
    changer->ChangeScene(kGarden, true, false, false);
    EXPECT_TRUE(changer->SubScenes().empty()) << "the exit clears the list";
}

TEST_F(SubSceneTest, TheSaveTextListsAndReopensTheSubScenes) {
    ASSERT_TRUE(changer->AddSubScene(kGarden));
    Tick();
    ASSERT_TRUE(changer->AddSubScene(kAnnex));
    Tick();
    Vela::PlayerData saved;
    // The text holds the scene indices of Garden and Annex, joined by a bar in the order they were
    // added.
    EXPECT_EQ(changer->SavePlayerData(saved).openSubScenes, "1|3");

    struct Case {
        const char* text;
        bool loadSubScenes;
        std::vector<int32_t> open;
    };
    // Pieces between bars are read one by one. "x" and the empty piece after a last bar are
    // skipped, and "intro:3" counts as 3. Index 0 is dropped because Hall is the active scene, and
    // a repeated 3 opens Annex once.
    const Case cases[] = {
        {"", true, {}},
        {"3", true, {kAnnex}},
        {"1|3", false, {}},
        {"intro:3", true, {kAnnex}},
        {"x|3|", true, {kAnnex}},
        {"0|1", true, {kGarden}},
        {"3|3|3", true, {kAnnex}},
    };
    // All cases run in the same world, so a load must also close what the one before it left open.
    // The first case starts with Garden and Annex open and must end with Hall alone.
    for (const Case& c : cases) {
        Vela::PlayerData record;
        record.openSubScenes = c.text;
        changer->LoadPlayerData(record, c.loadSubScenes);
        Tick(2);
        EXPECT_EQ(Registered(), c.open) << "'" << c.text << "'";
        Strings expected{"Hall"};
        for (const int32_t index : c.open) {
            expected.push_back(changer->IndexToName(index));
        }
        EXPECT_EQ(Open(), expected) << "'" << c.text << "'";
    }
}

TEST_F(SubSceneTest, ARefusedRemovalLeavesTheSceneRunning) {
    // A removal that goes ahead kills the lists of the closing scene. A list that still runs
    // therefore shows that the refusal came before that step.
    Vela::Cutscene* list = RunningList("Busy");
    ASSERT_TRUE(Running(list));
    LogCapture log;
    EXPECT_FALSE(changer->RemoveScene(kHall));
    EXPECT_TRUE(log.Contains(LogSeverity::Warning,
                             Logged("Cannot remove scene 0, as it is the only one open!")));
    EXPECT_FALSE(changer->RemoveScene(kGarden)) << "not open";
    Tick();
    EXPECT_TRUE(Running(list)) << "a refused removal kills no list";
}

TEST_F(SubSceneTest, RemovingASubSceneClosesItAtTheEndOfTheFrame) {
    ASSERT_TRUE(changer->AddSubScene(kAnnex));
    Tick();
    ASSERT_EQ(Registered(), std::vector<int32_t>{kAnnex});
    EXPECT_TRUE(changer->RemoveScene(kAnnex));
    // The changer drops its entry inside the call, while the world keeps Annex loaded until the
    // tick below.
    EXPECT_TRUE(changer->SubScenes().empty());
    EXPECT_EQ(Open(), (Strings{"Hall", "Annex"}));
    Tick();
    EXPECT_EQ(Open(), Strings{"Hall"});
}

TEST_F(SubSceneTest, RemovingTheMainSceneHandsOverToTheSubScene) {
    ASSERT_TRUE(changer->AddSubScene(kAnnex));
    Tick();
    Vela::SubScene* annex = changer->GetSubScene(kAnnex);
    ASSERT_NE(annex, nullptr);
    // Taken before the removal, because the wrapper leaves the changer's list during the handover.
    // The framework object it held must survive that and take over.
    Engine::Ref<Engine::SceneObject> annexEngine(&annex->kickStarter->Owner());
    Vela::Cutscene* list = RunningList("Hall list");

    // Hall may go this time, because Annex is open and can become the main scene.
    EXPECT_TRUE(changer->RemoveScene(kHall));
    EXPECT_FALSE(Running(list)) << "the closing scene's lists are killed";
    Tick(2);
    EXPECT_EQ(Active(), "Annex");
    EXPECT_EQ(Open(), Strings{"Annex"});
    ASSERT_TRUE(annexEngine);
    EXPECT_TRUE(annexEngine->ActiveSelf());
    EXPECT_EQ(Vela::KickStarter::GameEngine(), annexEngine.Get());
    EXPECT_TRUE(changer->SubScenes().empty());
}

TEST_F(SubSceneTest, MakingASubSceneActiveKeepsTheOldMainSceneAsASubScene) {
    ASSERT_TRUE(changer->AddSubScene(kAnnex));
    Tick();
    Engine::Scene* annex = World().LoadedScenes().back();
    ASSERT_EQ(annex->name, "Annex");
    // The switch is made on the runtime's scenes and not through the changer, which must still
    // swap the roles: Annex supplies the framework object and Hall becomes the registered
    // sub-scene.
    ASSERT_TRUE(runtime->Scenes().SetActiveScene(*annex));
    Tick();
    EXPECT_EQ(Active(), "Annex");
    EXPECT_EQ(Vela::KickStarter::GameEngine()->GetScene(), annex);
    EXPECT_EQ(Registered(), std::vector<int32_t>{kHall});
}

TEST_F(SubSceneTest, AResetThatWouldBeRefusedKeepsThePlayer) {
    Engine::Ref<Vela::Player> hero(Vela::KickStarter::player());
    ASSERT_TRUE(hero);
    // Setting the flag by hand stands for a load in progress. The player reference would turn
    // false if the reset destroyed the player before finding out that it cannot go on.
    changer->isLoading = true;
    LogCapture log;
    changer->ResetCurrentScene();
    EXPECT_TRUE(hero);
    EXPECT_TRUE(log.Contains(
        LogSeverity::Warning,
        Logged("Cannot switch scene while another scene-loading operation is underway.")));

    changer->isLoading = false;
    // Old and new scene are both named Hall, so the name cannot prove a reload. The reference can,
    // as it turns false once the old scene is destroyed.
    Engine::Ref<Engine::Scene> oldHall(World().ActiveScene());
    changer->ResetCurrentScene();
    EXPECT_FALSE(hero);
    Tick();
    EXPECT_FALSE(oldHall);
    EXPECT_EQ(Active(), "Hall") << "reloaded";
    EXPECT_NE(Vela::KickStarter::player(), nullptr);
}

TEST_F(SubSceneTest, ScheduledDeletionKillsTheObjectsListAndWaitsForTheFrameEnd) {
    Vela::Cutscene* list = RunningList("Door");
    Engine::Ref<Engine::SceneObject> door(&list->Owner());
    LogCapture log;
    // The running list is killed inside the call, with a warning, while its object is still there.
    // The object itself goes at the end of the frame, so the reference holds until the tick.
    changer->ScheduleForDeletion(door.Get());
    EXPECT_FALSE(Running(list));
    EXPECT_TRUE(log.Contains(LogSeverity::Warning,
                             Logged("The ActionList 'Door' is being removed from the scene while "
                                    "running!  Killing it now to prevent hanging.")));
    EXPECT_TRUE(door);
    Tick();
    EXPECT_FALSE(door);
}

}  // namespace
