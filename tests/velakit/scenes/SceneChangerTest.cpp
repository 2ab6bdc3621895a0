// Changing the main scene: the scene table, the refusals, and each load routine stepped frame by
// frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "tests/velakit/scenes/SceneFixture.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/characters/Player.h"
#include "velakit/core/StateHandler.h"
#include "velakit/movables/DragBase.h"
#include "velakit/save/LevelStorage.h"
#include "velakit/save/SingleLevelData.h"
#include "velakit/save/TransformData.h"

namespace {

using Engine::LogCapture;
using Engine::LogSeverity;
using VelaTest::SceneFixture;
using VelaTest::Strings;

class SceneChangerTest : public SceneFixture {};

TEST_F(SceneChangerTest, TheTableNamesEveryBuildScene) {
    // With six scenes the valid indices run from 0 to 5, so 9 below is out of range. A failed
    // lookup gives -1 for a name and an empty string for an index, each with a warning.
    ASSERT_EQ(changer->buildScenes.size(), 6u);
    EXPECT_EQ(changer->IndexToName(kAnnex), "Annex");
    EXPECT_EQ(changer->NameToIndex("Garden"), kGarden);

    LogCapture log;
    EXPECT_EQ(changer->NameToIndex("garden"), -1) << "names are compared exactly";
    EXPECT_TRUE(
        log.Contains(LogSeverity::Warning,
                     Logged("The scene named 'garden' was not found in the Build settings.")));
    EXPECT_EQ(changer->IndexToName(9), "");
    EXPECT_TRUE(
        log.Contains(LogSeverity::Warning,
                     Logged("The scene with build index 9 was not found in the Build settings.")));
}

TEST_F(SceneChangerTest, ARefusedChangeTearsNothingDown) {
    struct Case {
        const char* what;
        int32_t next;
        bool alreadyLoading;
        const char* warning;
    };
    // The misspelt name is looked up while this array is built, before the loop's LogCapture
    // exists, so its own warning is not captured; what reaches ChangeScene is just -1. A null
    // warning means that no message is checked.
    const Case cases[] = {
        {"a negative index", -1, false, nullptr},
        {"the active scene", kHall, false, nullptr},
        {"a scene missing from the build", 9, false,
         "The scene with build index 9 was not found in the Build settings."},
        {"while another change loads", kGarden, true,
         "Cannot switch scene while another scene-loading operation is underway."},
        {"a misspelt name", changer->NameToIndex("Gardn"), false, nullptr},
    };
    Vela::MainCamera* camera = Vela::KickStarter::mainCamera();
    ASSERT_NE(camera, nullptr);
    for (const Case& c : cases) {
        exits = 0;
        camera->overlayFrames = 0;
        // The flag is set by hand to stand for a load under way, without one really running.
        changer->isLoading = c.alreadyLoading;
        LogCapture log;
        changer->ChangeScene(c.next, true, false, false);
        EXPECT_EQ(exits, 0) << c.what;
        EXPECT_EQ(camera->overlayFrames, 0) << c.what << ": the screen is not blacked out";
        // A refusal must neither set nor clear the flag: in the "while another change loads" case
        // it has to stay true, or the refused call would end the other change.
        EXPECT_EQ(changer->isLoading, c.alreadyLoading) << c.what;
        if (c.warning != nullptr) {
            EXPECT_TRUE(log.Contains(LogSeverity::Warning, Logged(c.warning))) << c.what;
        }
        // No real load exists to clear the flag. Left set, it would have the next case refused for
        // loading instead of for its index. The two ticks then give a change that was wrongly
        // started time to arrive.
        changer->isLoading = false;
        Tick(2);
        EXPECT_EQ(Active(), "Hall") << c.what;
    }
}

// The leaving scene's exit, the loading flag and the previous index are all in place when
// ChangeScene returns; only the arrival waits for the tick.
TEST_F(SceneChangerTest, APlainChangeArrivesAtTheEndOfTheFrame) {
    changer->ChangeScene(kGarden, true, false, false);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(changer->IsLoading());
    EXPECT_EQ(changer->PreviousSceneIndex(), kHall);
    Tick();
    EXPECT_EQ(Active(), "Garden");
    EXPECT_FALSE(changer->IsLoading());

    LogCapture log;
    changer->ChangeScene(kGarden, true, false, false);
    EXPECT_FALSE(changer->IsLoading()) << "the active scene again does nothing";
    // The third argument forces the change, which lets the active scene be loaded again. The
    // second one decides whether the leaving scene's state is saved.
    changer->ChangeScene(kGarden, false, true, false);
    EXPECT_TRUE(changer->IsLoading()) << "unless forced";
    Tick();
    EXPECT_EQ(Active(), "Garden");
    EXPECT_FALSE(changer->IsLoading());
    // "Hal" is not in the table, so NameToIndex gives -1 and the change is refused.
    changer->ChangeScene(changer->NameToIndex("Hal"), true, false, false);
    Tick();
    EXPECT_EQ(Active(), "Garden") << "a misspelt name does not lead to the first scene";
}

TEST_F(SceneChangerTest, AForcedReloadIsPlainEvenWithAsynchronousLoading) {
    settings->useAsyncLoading = true;
    // One tick is enough here although asynchronous loading is on, while the asynchronous change
    // tested further down needs at least two passes of its loop. The forced reload therefore takes
    // the plain route.
    changer->ChangeScene(kHall, false, true, false);
    EXPECT_TRUE(changer->IsLoading());
    Tick();
    EXPECT_FALSE(changer->IsLoading()) << "arrived at the end of the first frame";
    EXPECT_EQ(Active(), "Hall");

    settings->useAsyncLoading = false;
    LogCapture log;
    // Progress exists only for asynchronous loads. With the setting off the answer is 0 and a
    // warning, not a failure.
    EXPECT_EQ(changer->GetLoadingProgress(), 0.0f);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning,
                             Logged("Cannot get the loading progress because asynchronous loading "
                                    "is not enabled in the Settings Manager.")));
}

TEST_F(SceneChangerTest, TheExitStoresTheLeavingScenesStateUnlessAskedNotTo) {
    Vela::LevelStorage* storage = Vela::KickStarter::levelStorage();
    ASSERT_NE(storage, nullptr);
    for (const bool saveRoomData : {false, true}) {
        // Data from the pass before must go first, or the null check could meet an old entry. The
        // crate is looked up again in each pass because Hall, with its objects, was loaded anew in
        // between.
        storage->ClearAllLevelData();
        World().FindObject("Crate")->transform.SetPosition({5, 0, 0});
        changer->ChangeScene(kGarden, saveRoomData, false, false);
        TickWhileLoading();
        ASSERT_EQ(Active(), "Garden");
        const Vela::SingleLevelData* hall = storage->GetLevelData(kHall);
        if (!saveRoomData) {
            EXPECT_EQ(hall, nullptr);
        } else {
            ASSERT_NE(hall, nullptr);
            // Moving the crate to x = 5 makes the stored value recognisable: the one transform
            // entry must belong to object 501 and have LocX 5, so it was taken from the scene as
            // it was left and not from the scene file.
            ASSERT_EQ(hall->allTransformData.size(), 1u);
            EXPECT_EQ(hall->allTransformData[0].objectID, 501);
            EXPECT_FLOAT_EQ(hall->allTransformData[0].LocX, 5.0f);
        }
        // The way back saves nothing, so Garden's state is not stored either.
        changer->ChangeScene(kHall, false, false, false);
        TickWhileLoading();
    }
}

TEST_F(SceneChangerTest, AChangeToABrokenSceneEndsWithoutArriving) {
    struct Case {
        bool async;
        bool loadingScreen;
    };
    // These are the four combinations of asynchronous loading and loading screen, since each takes
    // its own route to the point where the scene fails to load.
    for (const Case& c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        settings->useAsyncLoading = c.async;
        settings->useLoadingScreen = c.loadingScreen;
        settings->loadingScene = kLoading;
        LogCapture log;
        changer->ChangeScene(kBroken, true, false, false);
        // A count below 100 shows that the loading flag was cleared by the failed change itself.
        // With a loading screen the game has already left Hall when the failure comes, so it stays
        // in Loading; without one it has not left Hall.
        EXPECT_LT(TickWhileLoading(), 100) << "async " << c.async << " loading " << c.loadingScreen;
        EXPECT_EQ(Active(), c.loadingScreen ? "Loading" : "Hall");
        changer->ChangeScene(kGarden, true, false, false);
        TickWhileLoading();
        EXPECT_EQ(Active(), "Garden") << "a later change is not blocked (async " << c.async
                                      << ", loading " << c.loadingScreen << ")";
        // The next combination expects to begin in Hall.
        changer->ChangeScene(kHall, true, false, false);
        TickWhileLoading();
    }
}

// A drag base counts the physics steps it is given.
class CountingDrag : public Vela::DragBase {
public:
    int steps = 0;
    // Each physics step that reaches the object adds one, so a count that stays at zero shows that
    // play is blocked.
    void _FixedUpdate() override { ++steps; }
};

TEST_F(SceneChangerTest, AnAsyncChangeStaysLoadingAndBlocksPlayUntilItArrives) {
    settings->useAsyncLoading = true;
    auto* drag = World().CreateObject("Crate")->AddComponent<CountingDrag>();
    // The tick before the change proves that the drag does get steps in normal play; without it,
    // the zeros checked during the load would show nothing.
    Tick();
    ASSERT_GT(drag->steps, 0);

    changer->ChangeScene(kGarden, true, false, false);
    drag->steps = 0;
    std::vector<float> progress;
    LogCapture log;
    // The drag belongs to Hall and goes away with it, so it is read at the start of a pass, while
    // the change is known to be still loading, and not after the tick. The cap of 50 passes stops
    // a load that never ends.
    while (changer->IsLoading() && progress.size() < 50) {
        progress.push_back(changer->GetLoadingProgress());
        EXPECT_EQ(drag->steps, 0) << "no physics step reaches the leaving scene";
        // Each pass tries one more change, which must be refused with one warning. That is why the
        // warning count has to equal the number of progress samples, and why Garden and not Annex
        // is reached.
        changer->ChangeScene(kAnnex, true, false, false);
        Tick();
    }
    EXPECT_EQ(Active(), "Garden");
    ASSERT_GE(progress.size(), 2u) << "the load took frames";
    // Equal neighbours are allowed: progress may stand still but not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(log.Count(LogSeverity::Warning), progress.size())
        << "each second change is refused while the first loads";
}

TEST_F(SceneChangerTest, ManualActivationHoldsTheSceneUntilReleased) {
    settings->useAsyncLoading = true;
    settings->manualSceneActivation = true;
    std::vector<int32_t> awaited;
    Vela::EventSubscription await = Vela::EventManager::OnAwaitSceneActivation.Add(
        [&awaited](int32_t next) { awaited.push_back(next); });
    changer->ChangeScene(kGarden, true, false, false);
    // Twenty frames are far more than the load needs, so staying in Hall shows that the scene is
    // held. The event must be raised once for the wait, not once a frame, hence the exact
    // one-element comparison.
    Tick(20);
    EXPECT_EQ(Active(), "Hall");
    EXPECT_EQ(awaited, std::vector<int32_t>{kGarden});
    // Fully loaded and still loading hold together here: progress reads 1, but the change is not
    // over until the scene is activated.
    EXPECT_FLOAT_EQ(changer->GetLoadingProgress(), 1.0f);
    EXPECT_TRUE(changer->IsLoading());

    changer->ActivateLoadedScene();
    TickWhileLoading(5);
    EXPECT_EQ(Active(), "Garden");
    EXPECT_FALSE(changer->IsLoading());
}

TEST_F(SceneChangerTest, ALoadingSceneIsPassedThroughWithoutEndingTheChange) {
    settings->useAsyncLoading = true;
    settings->useLoadingScreen = true;
    settings->loadingScene = kLoading;
    settings->loadingDelay = 0.5f;
    Engine::Ref<Vela::Player> hero(Vela::KickStarter::player());
    ASSERT_TRUE(hero);

    changer->ChangeScene(kGarden, true, false, false);
    std::vector<std::string> seen;
    float progress = 0;
    int framesInLoading = 0;
    LogCapture log;
    // A further change is tried only in frames spent in Loading, so the warnings must equal
    // framesInLoading. If arriving in the loading scene cleared the flag, the attempt would be
    // accepted and lead to Annex.
    while (changer->IsLoading() && seen.size() < 100) {
        seen.push_back(Active());
        if (Active() == "Loading") {
            ++framesInLoading;
            // The highest value is kept because progress is sampled frame by frame, and it has to
            // reach 1 before the loading scene is left.
            progress = std::max(progress, changer->GetLoadingProgress());
            changer->ChangeScene(kAnnex, true, false, false);
        }
        Tick();
    }
    EXPECT_EQ(Active(), "Garden");
    EXPECT_FLOAT_EQ(progress, 1.0f);
    // Two delays of 0.5 s at 0.1 s a frame.
    EXPECT_GE(framesInLoading, 10);
    EXPECT_EQ(log.Count(LogSeverity::Warning), static_cast<size_t>(framesInLoading))
        << "the loading scene does not end the change";
    EXPECT_TRUE(log.Contains(LogSeverity::Info,
                             Logged("Bypassing regular Vela startup because the current scene is "
                                    "the 'Loading' scene.")));
}

TEST_F(SceneChangerTest, APlayerKeptAcrossScenesWaitsBelowTheLoadingScene) {
    settings->useAsyncLoading = true;
    settings->useLoadingScreen = true;
    settings->loadingScene = kLoading;
    // A delay of 1 s is ten frames of 0.1 s, so the game is still in Loading after the three ticks
    // below.
    settings->loadingDelay = 1;
    Engine::Ref<Vela::Player> hero(Vela::KickStarter::player());
    ASSERT_TRUE(hero);
    // Without this the player would be destroyed with Hall and the reference below would be empty.
    World().KeepAcrossScenes(hero->Owner());
    changer->ChangeScene(kGarden, true, false, false);
    Tick(3);
    ASSERT_EQ(Active(), "Loading");
    ASSERT_TRUE(hero);
    // The player stands at y = 2 in Hall and is lowered by 10000 for the stay, which gives -9998.
    EXPECT_FLOAT_EQ(hero->Owner().transform.Position().y, 2.0f - 10000.0f);
}

TEST_F(SceneChangerTest, APreloadEndsHeldAndIsUsedByTheChange) {
    settings->useAsyncLoading = true;
    std::vector<int32_t> completed;
    Vela::EventSubscription done = Vela::EventManager::OnCompleteScenePreload.Add(
        [&completed](int32_t index) { completed.push_back(index); });
    int loads = 0;
    // The listener is added before the preload, so a load of Garden is counted whether it comes
    // from the preload or from the change. The single count at the end shows that the scene was
    // not loaded twice.
    const int token = runtime->Scenes().AddLoadedListener(
        [&loads](Engine::Scene& scene, Engine::LoadMode) { loads += scene.name == "Garden"; });

    changer->PreloadScene(kGarden);
    LogCapture log;
    // No frame has passed since the first request, so the preload must be on record from the
    // moment it is asked for, not only when it completes.
    changer->PreloadScene(kGarden);
    EXPECT_TRUE(log.Contains(LogSeverity::Info,
                             Logged("Skipping preload of scene '1' - already preloaded.")));
    Tick(10);
    EXPECT_EQ(completed, std::vector<int32_t>{kGarden});
    EXPECT_EQ(changer->preloadSceneIndex, kGarden);
    EXPECT_EQ(Active(), "Hall") << "a preload is held";

    changer->ChangeScene(kGarden, true, false, false);
    TickWhileLoading();
    EXPECT_EQ(Active(), "Garden");
    EXPECT_EQ(loads, 1) << "the change used the preload";
    // Using the preload also clears its record, so a later change does not take it for one still
    // held.
    EXPECT_EQ(changer->preloadSceneIndex, -1);
    // The listener refers to a local variable, while the runtime belongs to the fixture and
    // outlives the test body, so it has to be removed before the variable goes.
    runtime->Scenes().RemoveListener(token);
}

TEST_F(SceneChangerTest, AScrappedPreloadNeverActivatesNorBlocksTheNextLoad) {
    struct Case {
        const char* what;
        bool async;
        bool loadingScreen;
        const char* warning;
    };
    const Case cases[] = {
        {"plain change", false, false,
         "Opening scene 3, but have preloaded scene 1.  Preloaded data will be scrapped."},
        {"async change", true, false,
         "Opening scene 3, but have preloaded scene 1.  Preloaded data will be scrapped."},
        {"through a loading scene", true, true,
         "Opening scene 3, but have preloaded scene 1.  Preloaded data will be scrapped."},
    };
    for (const Case& c : cases) {
        // Preloading needs asynchronous loading, so it is on for this part whatever the case says.
        // The case's own setting is applied only once the preload is held, just before the change.
        settings->useAsyncLoading = true;
        settings->useLoadingScreen = c.loadingScreen;
        settings->loadingScene = kLoading;
        changer->PreloadScene(kGarden);
        Tick(10);
        ASSERT_EQ(changer->preloadSceneIndex, kGarden) << c.what;
        int gardens = 0;
        // By now the preload is complete but held, so the listener would hear Garden only if the
        // scrapped scene were activated after all.
        const int token =
            runtime->Scenes().AddLoadedListener([&gardens](Engine::Scene& scene, Engine::LoadMode) {
                gardens += scene.name == "Garden";
            });

        settings->useAsyncLoading = c.async;
        LogCapture log;
        changer->ChangeScene(kAnnex, true, false, false);
        EXPECT_TRUE(log.Contains(LogSeverity::Warning, Logged(c.warning))) << c.what;
        EXPECT_LT(TickWhileLoading(), 100) << c.what;
        // The extra frames give a scrapped load the chance to turn up late; the checks below then
        // find that Garden did not arrive and that the loader has no work left.
        Tick(3);
        EXPECT_EQ(Active(), "Annex") << c.what;
        EXPECT_EQ(gardens, 0) << c.what;
        EXPECT_FALSE(runtime->Scenes().IsBusy()) << c.what;
        runtime->Scenes().RemoveListener(token);

        // The loading screen is turned off so that the return to Hall goes there directly, ready
        // for the next case.
        settings->useLoadingScreen = false;
        changer->ChangeScene(kHall, false, false, false);
        TickWhileLoading();
        ASSERT_EQ(Active(), "Hall") << c.what;
    }
}

TEST_F(SceneChangerTest, AStartOffsetIsAppliedOnce) {
    Vela::Player* hero = Vela::KickStarter::player();
    Engine::SceneObject* marker = World().CreateObject("Marker");
    marker->transform.SetPosition({1, 0, 0});
    changer->SetRelativePosition(marker);
    // The offset is the player's position less the marker's. With the player at (1, 2, 3) and the
    // marker at (1, 0, 0) it is (0, 2, 3), so a start at (10, 0, 0) becomes (10, 2, 3). That call
    // uses the offset up, and the next one returns its argument unchanged.
    EXPECT_EQ(changer->GetStartPosition({10, 0, 0}), (Engine::Vector3{10, 2, 3}));
    EXPECT_EQ(changer->GetStartPosition({10, 0, 0}), (Engine::Vector3{10, 0, 0}));
    // A null marker is accepted and leaves no offset behind.
    changer->SetRelativePosition(nullptr);
    EXPECT_EQ(changer->GetStartPosition({4, 0, 0}), (Engine::Vector3{4, 0, 0}));
    ASSERT_NE(hero, nullptr);
}

}  // namespace
