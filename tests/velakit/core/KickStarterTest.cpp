// The service hub: start-up of a scene, the persistent engine object, caches that follow the
// game engine object, and the hub's exact messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/audio/Music.h"
#include "velakit/characters/Player.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/options/Options.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/scenes/MultiSceneChecker.h"
#include "velakit/scenes/SceneSettings.h"

namespace {

using Engine::LogCapture;
using Engine::LogSeverity;
using Vela::KickStarter;

// Log records hold the message with VelaDebug::kSuffix at its end, so a test that compares whole
// messages must add the suffix to the text it expects.
std::string Logged(const std::string& message) {
    return message + std::string(Vela::VelaDebug::kSuffix);
}

// Keeps the matching messages in the order they were logged, so comparing the result checks count
// and order as well as text. The comparison relies on LogSeverity values rising with seriousness.
std::vector<std::string> MessagesAtOrAbove(const LogCapture& log, LogSeverity severity) {
    std::vector<std::string> found;
    for (const Engine::LogRecord& record : log.records) {
        if (record.severity >= severity) {
            found.push_back(record.message);
        }
    }
    return found;
}

// Names of the components on an object, in order.
std::vector<std::string> ComponentNames(const Engine::SceneObject& object) {
    std::vector<std::string> names;
    for (const auto& component : object.Components()) {
        names.push_back(Engine::Types().NameOf(*component));
    }
    return names;
}

// Compared element by element with ComponentNames, so the order counts: moving a component in the
// from-scratch build means moving it here too.
const std::vector<std::string> kPersistentComponents = {
    "Options",          "RuntimeInventory",
    "RuntimeVariables", "StateHandler",
    "SceneChanger",     "SaveSystem",
    "LevelStorage",     "PlayerMenus",
    "RuntimeLanguages", "ActionListAssetManager",
    "RuntimeDocuments", "RuntimeObjectives"};

// Uses its own scene root so that the tests can see a start in which the template cannot be found.
class MinimalStartTest : public VelaTest::VelaFixture {
protected:
    std::string RootName() const override { return "minimal"; }
    // Without the persistent engine template, which the start then builds from scratch.
    std::vector<std::string> FallbackRoots() const override { return {"shared"}; }
};

TEST_F(MinimalStartTest, BareSceneStartsWithOnlyThePartsOwnWarningsForWhatIsAbsent) {
    // The capture has to exist before Load, because the messages under test are logged during the
    // start.
    LogCapture log;
    ASSERT_TRUE(Load("Bare"));
    // Ten frames give a warning that repeats per frame the chance to appear again, which would
    // break the exact list below.
    Tick(10);

    EXPECT_EQ(MessagesAtOrAbove(log, LogSeverity::Warning),
              (std::vector<std::string>{
                  Logged("Could not locate Resources/PersistentEngine prefab - generating from "
                         "scratch."),
                  Logged("No Player found - this can be assigned in the Settings Manager."),
                  Logged("No MainCamera found - please click 'Organise room objects' in the "
                         "Scene Manager to create one."),
              }));
    Engine::SceneObject* persistent = KickStarter::PersistentEngine();
    ASSERT_NE(persistent, nullptr);
    EXPECT_EQ(persistent->name, "PersistentEngine");
    EXPECT_TRUE(persistent->GetScene()->IsPersistent());
    EXPECT_EQ(ComponentNames(*persistent), kPersistentComponents);
    ASSERT_NE(Handler(), nullptr);
    // The handler must be tied to the KickStarter that is in the world, not merely to some
    // non-null one.
    EXPECT_EQ(Handler()->ActiveKickStarter(), World().FindFirst<KickStarter>());
    EXPECT_EQ(KickStarter::GameEngine(), &KickStarter::sceneSettings()->Owner());
    EXPECT_EQ(Handler()->gameState(), Vela::GameState::Normal);
}

TEST_F(MinimalStartTest, PersistentEngineFromScratchIsQuietWhenTheTemplateIsNotWanted) {
    ASSERT_NE(KickStarter::settingsManager(), nullptr);
    // Set before Load, since the start reads it when it builds the persistent engine.
    KickStarter::settingsManager()->spawnPersistentEnginePrefab = false;
    LogCapture log;
    Load("Bare");
    // Looks for part of one message only, because the Bare scene still has its other warnings
    // about the player and the camera.
    EXPECT_FALSE(log.Contains(LogSeverity::Warning, "PersistentEngine prefab"));
    ASSERT_NE(KickStarter::PersistentEngine(), nullptr);
    // The same list as in the test above: the setting silences the warning but does not change
    // what gets built.
    EXPECT_EQ(ComponentNames(*KickStarter::PersistentEngine()), kPersistentComponents);
}

class KickStarterTest : public VelaTest::VelaFixture {};

TEST_F(KickStarterTest, PersistentEngineIsBuiltOnceFromItsTemplateAndSurvivesSceneLoads) {
    LogCapture log;
    ASSERT_TRUE(Load("Start"));
    Tick();
    // Engine::Ref turns false once its target is destroyed, so these handles can be tested after
    // the next Load. Raw pointers to objects of the first scene would dangle there.
    Engine::Ref<Vela::StateHandler> handler(Handler());
    ASSERT_TRUE(handler);
    Engine::Ref<Engine::SceneObject> firstGameEngine(KickStarter::GameEngine());
    Engine::Ref<Vela::Music> music(handler->GetMusicEngine());

    ASSERT_TRUE(Load("Next"));
    Tick();
    EXPECT_FALSE(firstGameEngine) << "the first scene's game engine object went with its scene";
    EXPECT_EQ(Handler(), handler.Get());
    EXPECT_EQ(handler->GetMusicEngine(), music.Get()) << "the music player is kept too";
    std::vector<Vela::StateHandler*> handlers;
    World().FindAll(handlers, true);
    // The second scene goes through a start of its own, so a count of 1 shows that it reused the
    // handler instead of building another.
    EXPECT_EQ(handlers.size(), 1u);
    EXPECT_EQ(handler->Owner().name, "PersistentEngine");
    EXPECT_EQ(handler->ActiveKickStarter(), KickStarter::kickStarter());
    EXPECT_EQ(KickStarter::GameEngine()->GetScene()->name, "Next");
    // One capture spans both loads, so neither start may warn.
    EXPECT_EQ(MessagesAtOrAbove(log, LogSeverity::Warning), std::vector<std::string>{});
}

TEST_F(KickStarterTest, ComponentsEnabledBeforeThePersistentEngineStillRegister) {
    ASSERT_TRUE(Load("EarlyHotspot"));  // the hotspot's object comes before the game engine's
    auto* door = World().FindObject("Door")->GetComponent<Vela::Hotspot>();
    ASSERT_NE(door, nullptr);
    ASSERT_NE(Handler(), nullptr);
    EXPECT_TRUE(Handler()->Hotspots().Contains(door));
    // Disabling must take the hotspot out of the registry at once; no frame runs before the check.
    door->SetEnabled(false);
    EXPECT_FALSE(Handler()->Hotspots().Contains(door));
}

TEST_F(KickStarterTest, SceneComponentCachesFollowTheGameEngineObject) {
    Load("Start");
    Vela::PlayerInput* sceneInput = KickStarter::playerInput();
    ASSERT_NE(sceneInput, nullptr);

    // The new object gets a PlayerInput but no SceneSettings, so the checks cover both a cache
    // that must change its target and one that must become null.
    Engine::SceneObject* other = World().CreateObject("OtherEngine");
    auto* otherInput = other->AddComponent<Vela::PlayerInput>();
    KickStarter::SetGameEngine(other);
    EXPECT_EQ(KickStarter::playerInput(), otherInput);
    EXPECT_EQ(KickStarter::sceneSettings(), nullptr) << "the new object has none";

    // Nothing calls SetGameEngine again after this, so the hub has to notice by itself that its
    // object is gone.
    Engine::DestroyNow(other);
    EXPECT_EQ(KickStarter::playerInput(), sceneInput)
        << "with the game engine object gone, the next access finds the scene's again";
}

TEST_F(KickStarterTest, SceneLocalPlayerBecomesThePlayerWithASceneBoundID) {
    // Declared before the subscription, whose lambda refers to it, so it is destroyed after the
    // subscription.
    std::vector<Vela::Player*> announced;
    // Subscribed before Load, because the player is set while the scene starts.
    Vela::EventSubscription setPlayer =
        Vela::EventManager::OnSetPlayer.Add([&](Vela::Player* p) { announced.push_back(p); });
    Load("Next");
    Vela::Player* player = KickStarter::player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Owner().name, "Hero");
    // Gives -3, the value the save system must report as the current player below. The same
    // scene's player has ID -1 when the start leaves it alone, as the loading-scene test shows, so
    // the ID was assigned here.
    EXPECT_EQ(player->ID, -2 - 1);
    EXPECT_EQ(KickStarter::saveSystem()->CurrentPlayerID(), -3);
    // Comparing the whole list also proves that the player was announced exactly once.
    EXPECT_EQ(announced, std::vector<Vela::Player*>{player});
    EXPECT_TRUE(Handler()->Characters().Contains(player));
}

TEST_F(KickStarterTest, RestartClearsThePlayerAndStartsOverInTheGivenScene) {
    Load("Next");
    Tick();
    Engine::Ref<Vela::Player> hero(KickStarter::player());
    ASSERT_TRUE(hero);
    Engine::Ref<Vela::StateHandler> handler(Handler());
    // Uses up the global start, which runs once until it is allowed again. Without this call, the
    // last check would pass even if the restart did not allow it again.
    handler->PlayGlobalOnStart();
    int restarts = 0;
    Vela::EventSubscription restart =
        Vela::EventManager::OnRestartGame.Add([&restarts] { ++restarts; });
    // Serves as a marker: a global start that really runs unpauses the listener, and one that is
    // skipped leaves it paused.
    Vela::StateHandler::SetAudioListenerPaused(true);

    KickStarter::RestartGame(true, 0);
    // The player is gone and the event has fired as soon as RestartGame returns, while the scene
    // change still waits for the frame to end.
    EXPECT_FALSE(hero);
    EXPECT_EQ(restarts, 1);
    Tick();  // the change loads at the end of the frame
    EXPECT_EQ(KickStarter::GameEngine()->GetScene()->name, "Start");
    EXPECT_EQ(Handler(), handler.Get()) << "the persistent engine object is reinitialised in place";
    handler->PlayGlobalOnStart();
    EXPECT_FALSE(Vela::StateHandler::AudioListenerPaused()) << "the global start runs again";
}

TEST_F(KickStarterTest, TurningTheFrameworkOnAndOffLogsAndStopsTheDriver) {
    struct Case {
        bool withEngine;
        bool turnOn;
        LogSeverity severity;
        std::string text;
    };
    // The order matters. The cases with an engine come first, because the first case without one
    // destroys the persistent engine and nothing loads it again.
    const Case cases[] = {
        {true, false, LogSeverity::Info, "Velakit has been turned off."},
        {true, true, LogSeverity::Info, "Velakit has been turned on."},
        {false, true, LogSeverity::Warning,
         "Cannot turn Vela on because the PersistentEngine and GameEngine are not present!"},
        {false, false, LogSeverity::Warning, "Cannot turn Vela off because it is not on!"},
    };
    Load("Start");
    for (const Case& c : cases) {
        // The null check lets the second case without an engine pass over the destruction already
        // done by the first.
        if (!c.withEngine && KickStarter::PersistentEngine() != nullptr) {
            Engine::DestroyNow(KickStarter::PersistentEngine());
        }
        // Opened after the destruction, so the single record expected below can only come from the
        // switch call itself.
        LogCapture log;
        c.turnOn ? KickStarter::TurnOnVela() : KickStarter::TurnOffVela();
        // Fatal on a wrong count, because the next lines index the first record.
        ASSERT_EQ(log.records.size(), 1u) << c.text;
        EXPECT_EQ(log.records[0].severity, c.severity);
        EXPECT_EQ(log.records[0].message, Logged(c.text));
        // The handler lives on the persistent engine object, so its state can be read only in the
        // cases that still have one.
        if (c.withEngine) {
            EXPECT_EQ(Handler()->IsVelaEnabled(), c.turnOn);
            EXPECT_EQ(Handler()->IsInGameplay(), c.turnOn);
        }
    }
}

TEST_F(KickStarterTest, KickStarterWithoutMultiSceneCheckerIsAnError) {
    Load("Start");
    LogCapture log;
    // The new object has nothing but a KickStarter. The error must come while the component is
    // being added, as no frame runs before the check.
    World().CreateObject("Loose")->AddComponent<KickStarter>();
    EXPECT_TRUE(log.Contains(LogSeverity::Error,
                             Logged("A 'MultiSceneChecker' component must be attached to the "
                                    "GameEngine prefab - please re-import Vela.")));
}

TEST_F(KickStarterTest, InitialiseStepsAsideInTheLoadingScene) {
    Load("Start");
    Vela::SettingsManager* settings = KickStarter::settingsManager();
    // Changed between the two loads, so Start goes through a regular start and only Next is
    // treated as the loading scene.
    settings->useLoadingScreen = true;
    settings->loadingSceneIs = Vela::ChooseSceneBy::Name;
    settings->loadingSceneName = "Next";
    LogCapture log;
    Load("Next");
    EXPECT_TRUE(log.Contains(LogSeverity::Info,
                             Logged("Bypassing regular Vela startup because the current scene is "
                                    "the 'Loading' scene.")));
    // The scene does hold a player, as the next check finds it in the world; the hub just never
    // took it up. Its ID stays -1, where a regular start of Next makes it -3.
    EXPECT_EQ(KickStarter::player(), nullptr);
    EXPECT_EQ(World().FindFirst<Vela::Player>()->ID, -1)
        << "the loading scene's player is left alone";
}

}  // namespace
