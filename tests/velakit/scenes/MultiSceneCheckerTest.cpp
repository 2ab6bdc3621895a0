// A scene's framework object starts the framework only in the active scene, and only once the
// References asset and the eight managers are there.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "tests/TestTempDir.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/characters/Player.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/References.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/scenes/MultiSceneChecker.h"
#include "velakit/scenes/SceneManager.h"

namespace {

using Engine::LogCapture;
using Engine::LogSeverity;

// The text an expectation looks for is the message with VelaDebug's suffix directly behind it, so
// a change to the suffix needs no change in the tests.
std::string Logged(const std::string& message) {
    return message + std::string(Vela::VelaDebug::kSuffix);
}

// A runtime whose content root has no resources at all.
class NoResourcesTest : public ::testing::Test {
protected:
    // The types are registered before the runtime is built. "Lone" must also be the active scene
    // before StartGameEngine runs, because the framework starts only in the active scene;
    // otherwise PersistentEngine would be null for the wrong reason.
    void SetUp() override {
        VelaTest::RegisterTypesOnce();
        Engine::RuntimeConfig config;
        config.fixedFrameSeconds = 0.1;
        config.contentRoot = VelaTest::TempRoot() / "vela-no-resources";
        runtime = std::make_unique<Engine::Runtime>(config);
        Engine::Scene& scene = runtime->World().CreateScene("Lone");
        runtime->World().SetActiveScene(scene);
    }

    // Builds a framework object the way a scene file lists it.
    void StartGameEngine() {
        // Neither test ticks a frame after this, so the checks they expect have to run while the
        // components are being added. A LogCapture must therefore exist before the call.
        Engine::SceneObject* engine = runtime->World().CreateObject("GameEngine");
        engine->AddComponent<Vela::MultiSceneChecker>();
        engine->AddComponent<Vela::KickStarter>();
    }

    std::unique_ptr<Engine::Runtime> runtime;
};

TEST_F(NoResourcesTest, MissingReferencesStopTheStart) {
    LogCapture log;
    StartGameEngine();
    EXPECT_TRUE(log.Contains(
        LogSeverity::Error,
        Logged("No References object found. Please set one using the main Velakit window")));
    EXPECT_EQ(Vela::KickStarter::PersistentEngine(), nullptr);
}

// Two of the eight managers are assigned, so the message has to list the remaining six, in this
// order. The locals are destroyed in reverse, which means references goes before the two managers
// it points to.
TEST_F(NoResourcesTest, UnassignedManagersAreNamedInOrderAndStopTheStart) {
    Vela::SceneManager scenes;
    Vela::SettingsManager settings;
    Vela::References references;
    references.sceneManager = &scenes;
    references.settingsManager = &settings;
    LogCapture log;
    StartGameEngine();
    EXPECT_TRUE(log.Contains(LogSeverity::Error,
                             Logged("Unassigned Vela Manager(s): Actions, Variables, Inventory, "
                                    "Speech, Cursor, Menu - all Managers must be assigned in the "
                                    "Vela Game Editor window for Vela to initialise")));
    EXPECT_EQ(Vela::KickStarter::PersistentEngine(), nullptr);
}

class MultiSceneCheckerTest : public VelaTest::VelaFixture {};

// The main kick starter is noted before "Next" is added, so the comparison after the tick shows
// that the added scene's own framework object did not take over.
TEST_F(MultiSceneCheckerTest, AnAddedSceneLeavesTheMainSceneInCharge) {
    Load("Start");
    Vela::KickStarter* mainKickStarter = Vela::KickStarter::kickStarter();
    ASSERT_TRUE(runtime->Scenes().Load("Next", Engine::LoadMode::Additive));
    Tick();
    EXPECT_EQ(Handler()->ActiveKickStarter(), mainKickStarter);
    EXPECT_EQ(Vela::KickStarter::player(), nullptr) << "the added scene's player is not taken";
    // The added player's object is switched off, so the lookup has to be told to include inactive
    // objects; the null check guards the two reads below.
    const Vela::Player* added = World().FindFirst<Vela::Player>(true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ID, -1);
    EXPECT_FALSE(added->Owner().ActiveSelf()) << "it waits, dormant, inside its sub-scene";
}

}  // namespace
