// The scene actions, and the end-game action's reset and restart, run from lists in the scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "tests/velakit/actions/TestActions.h"
#include "tests/velakit/scenes/SceneFixture.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/actions/catalogue/ActionEndGame.h"
#include "velakit/actions/catalogue/ActionScene.h"
#include "velakit/actions/catalogue/ActionSceneAdd.h"
#include "velakit/actions/catalogue/ActionSceneCheck.h"
#include "velakit/actions/catalogue/ActionSceneSwitchPrevious.h"
#include "velakit/scenes/SubScene.h"

namespace {

using Engine::LogCapture;
using Engine::LogSeverity;
using Vela::ChooseSceneBy;
using VelaTest::SceneFixture;
using VelaTest::Strings;

class SceneActionsTest : public SceneFixture {
protected:
    // The trace is reached through a free function and not through the fixture, so entries left by
    // an earlier test in the same process would spoil the exact comparisons below. The base set-up
    // goes first, since it prepares the world these tests use.
    void SetUp() override {
        SceneFixture::SetUp();
        VelaTest::RegisterTestActions();
        VelaTest::Trace().clear();
    }

    // The endings are replaced by a single one, so a list such as {add, After()} has one way on
    // from the action under test.
    template <class T>
    static std::shared_ptr<T> Make() {
        auto action = std::make_shared<T>();
        action->endings = {Vela::ActionEnd(false)};
        return action;
    }
    // Placed behind an action, this step puts "after" into the trace when it runs. An empty trace
    // thus means the action before it is still holding the list, and "after" means the list went
    // on.
    static std::shared_ptr<VelaTest::TestInstant> After() {
        auto step = std::make_shared<VelaTest::TestInstant>();
        step->tag = "after";
        return step;
    }
    // Each call builds a new list object, but the actions are shared pointers, so a test can still
    // inspect its action afterwards, change its fields and run it again. Interact may already run
    // steps before it returns: the refused removal below finds "after" in the trace without a
    // tick.
    void Run(std::vector<std::shared_ptr<Vela::Action>> actions) {
        auto* list = World().CreateObject("Steps")->AddComponent<Vela::Cutscene>();
        list->actions = std::move(actions);
        list->Interact();
    }
    // Turning asynchronous loading off makes the return a plain change, and nothing is saved on
    // the way out. If Hall is already active the change is refused and the assertion simply holds.
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void BackToHall() {
        settings->useAsyncLoading = false;
        changer->ChangeScene(kHall, false, false, false);
        TickWhileLoading();
        ASSERT_EQ(Active(), "Hall");
    }
};

TEST_F(SceneActionsTest, SwitchGoesToTheSceneByNumberOrNameAndNowhereForAnUnknownOne) {
    struct Case {
        ChooseSceneBy by;
        int32_t number;
        const char* name;
        const char* arrives;
        const char* warning;
    };
    // The last two cases must stay in Hall: -1 is no scene, and "Nowhere" is not in the table. A
    // null warning means only that no message is checked, not that the log has to be silent.
    const Case cases[] = {
        {ChooseSceneBy::Number, kGarden, "", "Garden", nullptr},
        {ChooseSceneBy::Name, 0, "Annex", "Annex", nullptr},
        {ChooseSceneBy::Number, -1, "", "Hall", nullptr},
        {ChooseSceneBy::Name, 0, "Nowhere", "Hall",
         "The scene named 'Nowhere' was not found in the Build settings."},
    };
    for (const Case& c : cases) {
        auto action = Make<Vela::ActionScene>();
        action->chooseSceneBy = c.by;
        action->sceneNumber = c.number;
        action->sceneName = c.name;
        LogCapture log;
        Run({action});
        TickWhileLoading();
        // One more frame gives a wrongly started change time to show itself in the cases that
        // should stay in Hall.
        Tick();
        EXPECT_EQ(Active(), c.arrives) << c.name << c.number;
        // A switch offers no socket to go on from, whether or not its scene was found; only the
        // preload in the next test lets the list continue.
        EXPECT_EQ(action->NumSockets(), 0);
        if (c.warning != nullptr) {
            EXPECT_TRUE(log.Contains(LogSeverity::Warning, Logged(c.warning)));
        }
        BackToHall();
    }
}

TEST_F(SceneActionsTest, SwitchOnlyPreloadsWhenAskedAndSaysWhyItCannot) {
    struct Case {
        bool async;
        bool loadingScreen;
        const char* warning;
    };
    // The first case has both obstacles, a loading screen and no asynchronous loading, and expects
    // the loading screen to be the one reported. The successful preload has to come last: nothing
    // in the loop drops it, so preloadSceneIndex could still be kGarden in a later case that
    // expects -1.
    const Case cases[] = {
        {false, true,
         "Scenes cannot be preloaded when loading scenes are used in the Settings "
         "Manager."},
        {false, false,
         "To pre-load scenes, 'Load scenes asynchronously?' must be enabled in the "
         "Settings Manager."},
        {true, false, nullptr},
    };
    for (const Case& c : cases) {
        settings->useAsyncLoading = c.async;
        settings->useLoadingScreen = c.loadingScreen;
        auto action = Make<Vela::ActionScene>();
        action->sceneNumber = kGarden;
        action->onlyPreload = true;
        VelaTest::Trace().clear();
        LogCapture log;
        Run({action, After()});
        Tick(10);
        EXPECT_EQ(VelaTest::Trace(), Strings{"after"}) << "a preload goes on";
        EXPECT_EQ(Active(), "Hall");
        EXPECT_EQ(changer->preloadSceneIndex, c.async ? kGarden : -1);
        if (c.warning != nullptr) {
            EXPECT_TRUE(log.Contains(LogSeverity::Warning, c.warning)) << c.warning;
        }
    }
}

// In the first scene there is nothing to return to, so the action only warns. The change to Garden
// then records Hall as the previous scene, and the same kind of action leads back there.
TEST_F(SceneActionsTest, SwitchPreviousReturnsToTheSceneBeforeTheLatestChange) {
    LogCapture log;
    Run({Make<Vela::ActionSceneSwitchPrevious>()});
    Tick();
    EXPECT_TRUE(log.Contains(LogSeverity::Warning,
                             "Cannot load previous scene as there is no data stored - is this the "
                             "first scene in the game?"));
    changer->ChangeScene(kGarden, true, false, false);
    TickWhileLoading();
    ASSERT_EQ(Active(), "Garden");
    Run({Make<Vela::ActionSceneSwitchPrevious>()});
    TickWhileLoading();
    EXPECT_EQ(Active(), "Hall");
}

TEST_F(SceneActionsTest, CheckComparesTheCurrentOrPreviousScene) {
    using Check = Vela::ActionSceneCheck;
    struct Case {
        Check::SceneToCheck which;
        ChooseSceneBy by;
        int32_t number;
        const char* name;
        Check::IntCondition condition;
        bool expected;
    };
    const Case cases[] = {
        {Check::SceneToCheck::Current, ChooseSceneBy::Number, kGarden, "",
         Check::IntCondition::EqualTo, true},
        {Check::SceneToCheck::Current, ChooseSceneBy::Name, 0, "Garden",
         Check::IntCondition::EqualTo, true},
        {Check::SceneToCheck::Current, ChooseSceneBy::Name, 0, "Hall",
         Check::IntCondition::NotEqualTo, true},
        {Check::SceneToCheck::Previous, ChooseSceneBy::Number, kHall, "",
         Check::IntCondition::EqualTo, true},
        {Check::SceneToCheck::Previous, ChooseSceneBy::Name, 0, "Garden",
         Check::IntCondition::EqualTo, false},
    };
    // One check is reused throughout. Its fields are set first, then AssignValues is called, then
    // CheckCondition; keep that order when adding cases. Here no change has happened yet, so the
    // previous index is -1 and the condition fails with a warning.
    auto check = Make<Check>();
    check->sceneToCheck = Check::SceneToCheck::Previous;
    check->AssignValues(nullptr);
    LogCapture log;
    EXPECT_FALSE(check->CheckCondition()) << "no previous scene in the first scene";
    EXPECT_TRUE(log.Contains(LogSeverity::Warning,
                             "The Previous scene's Build Index is currently -1 - is this the "
                             "game's first scene?"));

    // After this change the current scene is Garden and the previous one is Hall. The last case
    // asks whether the previous scene equals "Garden", which makes it the one case expected to be
    // false.
    changer->ChangeScene(kGarden, true, false, false);
    TickWhileLoading();
    for (const Case& c : cases) {
        check->sceneToCheck = c.which;
        check->chooseSceneBy = c.by;
        check->sceneNumber = c.number;
        check->sceneName = c.name;
        check->intCondition = c.condition;
        check->AssignValues(nullptr);
        EXPECT_EQ(check->CheckCondition(), c.expected) << c.name << c.number;
    }
}

TEST_F(SceneActionsTest, AddWaitsForItsOwnSceneOnly) {
    // Garden, queued ahead, arrives first: its notification is not the one awaited.
    ASSERT_NE(runtime->Scenes().LoadAsync("Garden", Engine::LoadMode::Additive), nullptr);
    auto add = Make<Vela::ActionSceneAdd>();
    add->sceneNumber = kAnnex;
    LogCapture log;
    Run({add, After()});
    int frames = 0;
    // The cap of 60 frames keeps a list that never goes on from hanging the test. The tighter
    // bound of 10 below shows that the list went on because Annex arrived, not because a long wait
    // ran out.
    while (VelaTest::Trace().empty() && frames < 60) {
        Tick();
        ++frames;
    }
    EXPECT_LT(frames, 10);
    ASSERT_NE(changer->GetSubScene(kAnnex), nullptr);
    // Open() gives the scenes in the order they arrived, so this also confirms that Garden really
    // came before Annex.
    EXPECT_EQ(Open(), (Strings{"Hall", "Garden", "Annex"}));
    EXPECT_FALSE(log.Contains(LogSeverity::Warning, "Could not find SubScene class"));
}

TEST_F(SceneActionsTest, AddPlaysTheAddedScenesStartListWhenAsked) {
    auto add = Make<Vela::ActionSceneAdd>();
    // The build table holds six scenes, so 5 is its last index.
    add->sceneNumber = 5;
    add->runCutsceneOnStart = true;
    Run({add});
    Tick(3);
    EXPECT_EQ(VelaTest::Trace(), (Strings{"wing opened", "wing start"}));

    VelaTest::Trace().clear();
    // The scene is open by now and runCutsceneIfAlreadyOpen is not set, so neither entry may
    // appear. With the flag set below, only "wing start" returns: its list is played again, but
    // the scene is not opened a second time.
    Run({add});
    Tick(2);
    EXPECT_TRUE(VelaTest::Trace().empty()) << "already open";
    add->runCutsceneIfAlreadyOpen = true;
    Run({add});
    Tick(2);
    EXPECT_EQ(VelaTest::Trace(), Strings{"wing start"});
}

TEST_F(SceneActionsTest, ARefusedRemovalEndsAtOnceAndARemovalWaitsForTheUnload) {
    auto remove = Make<Vela::ActionSceneAdd>();
    remove->sceneAddRemove = Vela::ActionSceneAdd::SceneAddRemove::Remove;
    remove->sceneNumber = kAnnex;
    Run({remove, After()});
    // No frame has been ticked, so the whole list must have finished inside Run.
    EXPECT_EQ(VelaTest::Trace(), Strings{"after"}) << "nothing to remove: no 50-frame wait";

    ASSERT_TRUE(changer->AddSubScene(kAnnex));
    Tick();
    VelaTest::Trace().clear();
    Run({remove, After()});
    // This time Annex is open, so the same action has to hold the list until the unload is done.
    // The trace is empty right after Run and gets its entry within three frames.
    EXPECT_TRUE(VelaTest::Trace().empty());
    Tick(3);
    EXPECT_EQ(VelaTest::Trace(), Strings{"after"});
    EXPECT_EQ(Open(), Strings{"Hall"});
}

TEST_F(SceneActionsTest, EndGameResetsTheSceneOrRestartsInANamedOne) {
    // The scene's name is "Hall" before and after a reset, so the name alone cannot prove a
    // reload. This reference turns false once the old scene object is gone, which does.
    Engine::Ref<Engine::Scene> hall(World().ActiveScene());
    auto reset = Make<Vela::ActionEndGame>();
    reset->endGameType = Vela::ActionEndGame::Vela_EndGameType::ResetScene;
    Run({reset});
    TickWhileLoading();
    Tick();
    EXPECT_FALSE(hall) << "the scene was reloaded";
    EXPECT_EQ(Active(), "Hall");

    auto restart = Make<Vela::ActionEndGame>();
    restart->endGameType = Vela::ActionEndGame::Vela_EndGameType::RestartGame;
    restart->chooseSceneBy = Vela::ActionEndGame::ChooseSceneBy::Name;
    restart->sceneName = "Garden";
    Run({restart});
    TickWhileLoading();
    Tick();
    EXPECT_EQ(Active(), "Garden");

    // The same action is run again with only the name changed. Garden has to stay active, as an
    // unknown name must not fall back to some other scene.
    restart->sceneName = "Gardn";
    LogCapture log;
    Run({restart});
    TickWhileLoading();
    Tick();
    EXPECT_EQ(Active(), "Garden") << "an unknown name restarts nothing";
    EXPECT_TRUE(
        log.Contains(LogSeverity::Warning,
                     Logged("The scene named 'Gardn' was not found in the Build settings.")));
}

}  // namespace
