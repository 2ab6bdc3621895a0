// Loading scenes from the build list: at once, over frames with the hold at 0.9, and the order
// of the notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/RuntimeFixture.h"

namespace {

using Engine::LoadMode;
using Engine::Scene;

// Each listener appends one line of text to the same vector, so a single comparison checks the
// order across the three kinds of notification as well as their content.
class SceneLoaderTest : public EngineTest::RuntimeFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the next line already uses runtime.
        RuntimeFixture::SetUp();
        auto& loader = runtime->Scenes();
        loader.AddUnloadedListener([this](Scene& s) { events.push_back("unloaded " + s.name); });
        loader.AddLoadedListener([this](Scene& s, LoadMode m) {
            events.push_back("loaded " + s.name +
                             (m == LoadMode::Single ? " single" : " additive"));
        });
        loader.AddActiveChangedListener([this](Scene* from, Scene* to) {
            // A null scene is written as "-", so the first load of a test reads "active - ->
            // First".
            events.push_back("active " + (from ? from->name : std::string("-")) + " -> " +
                             (to ? to->name : std::string("-")));
        });
    }
    // Grows for the whole test and is never cleared, so an expected list must start with the
    // events of the first load.
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(SceneLoaderTest, SingleLoadReplacesScenesInDocumentedOrder) {
    auto& loader = runtime->Scenes();
    ASSERT_EQ(loader.SceneCountInBuild(), 2);
    ASSERT_TRUE(loader.Load(0));
    ASSERT_NE(World().FindObject("FirstChild"), nullptr);
    // Taken while the first scene is loaded. The Ref can still be tested after its object is gone,
    // which a raw pointer could not.
    Engine::Ref<Engine::SceneObject> old(World().FindObject("FirstRoot"));
    ASSERT_TRUE(loader.Load("Second"));
    EXPECT_FALSE(old);
    EXPECT_EQ(World().ActiveScene()->name, "Second");
    EXPECT_EQ(World().LoadedScenes().size(), 1u);
    // The first load gives two events, as there is nothing to unload. The second gives three: the
    // old scene goes, the active scene changes, and only then is the new one announced as loaded.
    EXPECT_EQ(events, (Events{"active - -> First", "loaded First single", "unloaded First",
                              "active First -> Second", "loaded Second single"}));
}

TEST_F(SceneLoaderTest, AdditiveLoadKeepsTheActiveScene) {
    auto& loader = runtime->Scenes();
    loader.Load(0);
    loader.Load(1, LoadMode::Additive);
    EXPECT_EQ(World().LoadedScenes().size(), 2u);
    EXPECT_EQ(World().ActiveScene()->name, "First");
    // The scene added last is at the back of the list, so this unloads "Second" and leaves the
    // active "First" alone.
    loader.Unload(*World().LoadedScenes().back());
    EXPECT_EQ(World().LoadedScenes().size(), 1u);
    EXPECT_EQ(World().FindObject("Crate0"), nullptr);
}

// The load is asked for from inside OnUpdate, while objects are being updated. The single Tick
// below must be enough for it to finish.
TEST_F(SceneLoaderTest, SyncLoadDuringAFrameCompletesAtItsEnd) {
    struct Loader : Engine::Component {
        // The component sits on a kept object and so outlives the load it starts. Without this
        // flag each later update would ask for the scene again.
        bool asked = false;
        void OnUpdate() override {
            if (!asked) {
                asked = true;
                Engine::SceneLoader::Get().Load(1);
            }
        }
    };
    runtime->Scenes().Load(0);
    // A single load removes the objects of the old scene. The driver has to be marked as kept
    // before the Tick that runs its request.
    World().KeepAcrossScenes(*World().CreateObject("Driver"));
    World().FindObject("Driver")->AddComponent<Loader>();
    Tick();
    EXPECT_EQ(World().ActiveScene()->name, "Second");
    EXPECT_NE(World().FindObject("Driver"), nullptr) << "kept objects survive the load";
}

TEST_F(SceneLoaderTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto& loader = runtime->Scenes();
    loader.Load(0);
    auto load = loader.LoadAsync(1);
    ASSERT_NE(load, nullptr);
    // Must be cleared before the first Tick, or the load could go on to activate as soon as it is
    // ready.
    load->allowActivation = false;
    float last = 0;
    int frames = 0;
    // The limit of 100 frames ends the loop if progress gets stuck; the check for exactly 0.9
    // further down then fails instead of the test hanging.
    while (load->Progress() < 0.9f && frames < 100) {
        Tick();
        ++frames;
        // Progress may stand still between frames but must not go back.
        EXPECT_GE(load->Progress(), last);
        last = load->Progress();
        EXPECT_EQ(World().ActiveScene()->name, "First") << "nothing changes before activation";
    }
    EXPECT_GT(frames, 2) << "200 objects are built over several frames";
    // Five more frames show that 0.9 is a lasting hold and not a value passed on the way to 1.
    Tick(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(World().FindObject("Crate0"), nullptr);

    load->allowActivation = true;
    // One frame is enough once activation is allowed: the load is done, its scene is active and
    // its objects can be found.
    Tick();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    ASSERT_NE(load->Result(), nullptr);
    EXPECT_EQ(World().ActiveScene(), load->Result());
    EXPECT_NE(World().FindObject("Crate199"), nullptr);
}

// Old and new objects share their names, so finding "FirstRoot" again proves nothing by itself.
// The two Refs taken before the load must turn false to show that the scene was really replaced.
TEST_F(SceneLoaderTest, ReloadingTheActiveSceneGivesFreshObjects) {
    auto& loader = runtime->Scenes();
    loader.Load(0);
    Engine::Ref<Engine::SceneObject> before(World().FindObject("FirstRoot"));
    Engine::Ref<Scene> sceneBefore(World().ActiveScene());
    loader.Load(World().ActiveScene()->BuildIndex());
    EXPECT_FALSE(before);
    EXPECT_FALSE(sceneBefore);
    EXPECT_NE(World().FindObject("FirstRoot"), nullptr);
    EXPECT_EQ(World().ActiveScene()->name, "First");
}

TEST_F(SceneLoaderTest, UnknownScenesAreClearErrors) {
    Engine::LogCapture capture;
    auto& loader = runtime->Scenes();
    // The build list holds two scenes, so the valid indices are 0 and 1.
    EXPECT_FALSE(loader.Load(7));
    EXPECT_TRUE(capture.Contains(Engine::LogSeverity::Error, "no scene with that index"));
    EXPECT_FALSE(loader.Load("Nowhere"));
    EXPECT_TRUE(capture.Contains(Engine::LogSeverity::Error, "'Nowhere'"));
    EXPECT_EQ(loader.LoadAsync("Nowhere"), nullptr);
}

/// A build list naming a scene file that is not there.
class BrokenBuildListTest : public EngineTest::RuntimeFixture {
protected:
    void SetUp() override {
        // The capture starts before the base set-up because the test expects the error about the
        // missing file to be logged already, before it asks for any load.
        capture = std::make_unique<Engine::LogCapture>();
        RuntimeFixture::SetUp();
    }
    std::filesystem::path ContentRoot() const override {
        return std::filesystem::path(VELA_TEST_DATA_DIR) / "runtime-broken";
    }
    std::unique_ptr<Engine::LogCapture> capture;
};

TEST_F(BrokenBuildListTest, MissingSceneFileIsReportedAndItsLoadFails) {
    EXPECT_TRUE(capture->Contains(Engine::LogSeverity::Error, "scenes/Missing.json"))
        << "the build list check names the missing file";
    // The scene is in the build list, so a load object is returned although its file is missing.
    // The failure shows later through Failed(); a name not in the list gives null at once.
    auto load = runtime->Scenes().LoadAsync("Broken");
    ASSERT_NE(load, nullptr);
    Tick(2);
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    EXPECT_TRUE(capture->Contains(Engine::LogSeverity::Error, "Cannot load scene 'Broken'"));
    EXPECT_EQ(World().ActiveScene(), nullptr);

    // A load that completes at once tells its caller it failed.
    capture->Clear();
    // The log was cleared above, so the message checked below must come from these two loads.
    EXPECT_FALSE(runtime->Scenes().Load("Broken"));
    EXPECT_FALSE(runtime->Scenes().Load(0));
    EXPECT_TRUE(
        capture->Contains(Engine::LogSeverity::Error, "scenes/Missing.json: file not found"));
    EXPECT_EQ(World().ActiveScene(), nullptr);
    EXPECT_FALSE(runtime->Scenes().IsBusy());
}

}  // namespace
