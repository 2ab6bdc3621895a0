// The game-state machine and the per-frame driver: the derived state, its once-per-frame
// announcement, the pause reaction, the loading-scene frame, the switches and the registries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "tests/velakit/actions/TestActions.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/camera/_Camera.h"
#include "velakit/characters/Char.h"
#include "velakit/characters/Player.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/movables/DragBase.h"
#include "velakit/scenes/SceneChanger.h"

namespace {

using Vela::GameState;
using Vela::KickStarter;

// Counts the driver's calls.
struct Calls {
    // The zero defaults let the tests reset a whole set of counters by assigning {}. For drag
    // bases, update counts UpdateMovement.
    int update = 0;
    int late = 0;
    int fixed = 0;
};

// The overrides do not call the base class, so no character logic runs and the counts show just
// how often the driver reached the object.
class CountingChar : public Vela::Char {
public:
    Calls calls;
    void _Update() override { ++calls.update; }
    void _LateUpdate() override { ++calls.late; }
    void _FixedUpdate() override { ++calls.fixed; }
};

// A counterpart to CountingChar that is a Player, so a test can tell the player switch apart from
// the updates of other characters.
class CountingPlayer : public Vela::Player {
public:
    Calls calls;
    void _Update() override { ++calls.update; }
    void _LateUpdate() override { ++calls.late; }
    void _FixedUpdate() override { ++calls.fixed; }
};

// Has no late count of its own: calls.late stays 0 whatever the driver does, so only update and
// fixed say anything here.
class CountingDragBase : public Vela::DragBase {
public:
    Calls calls;
    void UpdateMovement() override { ++calls.update; }
    void _FixedUpdate() override { ++calls.fixed; }
};

// Only update is counted; the other two counters stay 0 and prove nothing for cameras.
class CountingCamera : public Vela::_Camera {
public:
    Calls calls;
    void _Update() override { ++calls.update; }
};

class StateHandlerTest : public VelaTest::VelaFixture {
protected:
    // Subscribes after the scene has loaded, so state changes announced during the load do not end
    // up in the list. A fatal failure in here keeps the test body from running with a null
    // handler.
    void SetUp() override {
        VelaFixture::SetUp();
        ASSERT_TRUE(Load("Start"));
        handler = Handler();
        ASSERT_NE(handler, nullptr);
        exit = Vela::EventManager::OnExitGameState.Add(
            [this](GameState s) { announced.push_back("exit " + Name(s)); });
        enter = Vela::EventManager::OnEnterGameState.Add(
            [this](GameState s) { announced.push_back("enter " + Name(s)); });
    }

    // Has no default case; the return after the switch covers values outside the enumeration.
    static std::string Name(GameState state) {
        switch (state) {
            case GameState::Normal:
                return "Normal";
            case GameState::Cutscene:
                return "Cutscene";
            case GameState::DialogOptions:
                return "DialogOptions";
            case GameState::Paused:
                return "Paused";
        }
        return "?";
    }

    // Adds the component to a new object of its own, so a test can deactivate or destroy one
    // without touching the others.
    template <class T>
    T* Spawn(const std::string& objectName) {
        return World().CreateObject(objectName)->AddComponent<T>();
    }

    Vela::StateHandler* handler = nullptr;
    // Declared before the two subscriptions, whose lambdas write to it through this, so it is
    // destroyed after them.
    std::vector<std::string> announced;
    Vela::EventSubscription exit;
    Vela::EventSubscription enter;
};

using Strings = std::vector<std::string>;

// Sets up each combination of causes on the real components and asks for the state straight away.
// No frame runs in between, so the answer has to be derived on request rather than stored by the
// driver.
TEST_F(StateHandlerTest, GameStateFollowsItsPrecedence) {
    // With false as each default, a case names only the causes it switches on. Designated
    // initialisers must follow the order of declaration here.
    struct Inputs {
        bool scriptedPause = false;
        bool pauseMenu = false;
        bool unfreezingList = false;
        bool scriptedCutscene = false;
        bool forcedOverlay = false;
        bool preInteraction = false;
        bool blockingList = false;
        bool conversation = false;
    };
    struct Case {
        const char* what;
        Inputs in;
        GameState expected;
    };
    // Cases with two causes fix the order between them: a scripted pause beats a scripted
    // cutscene, and a blocking list beats a conversation. With an unfreezing list running, the
    // pause menu no longer counts, so the blocking list decides and the result is Cutscene.
    const Case cases[] = {
        {"nothing", {}, GameState::Normal},
        {"both enforced flags",
         {.scriptedPause = true, .scriptedCutscene = true},
         GameState::Paused},
        {"pause menu", {.pauseMenu = true}, GameState::Paused},
        {"pause menu with an unfreezing list",
         {.pauseMenu = true, .unfreezingList = true, .blockingList = true},
         GameState::Cutscene},
        {"unfreezing list without a pause menu", {.unfreezingList = true}, GameState::Normal},
        {"forced camera overlay", {.forcedOverlay = true}, GameState::Cutscene},
        {"interaction being prepared", {.preInteraction = true}, GameState::Cutscene},
        {"conversation", {.conversation = true}, GameState::DialogOptions},
        {"conversation during a blocking list",
         {.blockingList = true, .conversation = true},
         GameState::Cutscene},
    };
    Vela::PlayerMenus* menus = KickStarter::playerMenus();
    Vela::ActionListManager* lists = KickStarter::actionListManager();
    Vela::ActionListAssetManager* assets = KickStarter::actionListAssetManager();
    Vela::MainCamera* camera = KickStarter::mainCamera();
    Vela::PlayerInteraction* interaction = KickStarter::playerInteraction();
    Vela::PlayerInput* input = KickStarter::playerInput();
    ASSERT_TRUE(menus && lists && assets && camera && interaction && input);
    auto blockingMenu = std::make_unique<Vela::Menu>();
    blockingMenu->title = "Pause";
    blockingMenu->pauseWhenEnabled = true;
    // Ownership of the menu moves to PlayerMenus; the returned pointer is what the loop uses to
    // turn it on and off.
    Vela::Menu* pauseMenu = menus->RegisterCustomMenu(std::move(blockingMenu));

    // A blocking list that holds until it is killed.
    auto* blocking = Spawn<Vela::Cutscene>("Blocking");
    blocking->actions = {std::make_shared<VelaTest::TestHold>()};
    // An asset run started while the game was paused, so it may unfreeze pause menus. Its
    // instance runs in the background, so that it can stand in for an unfreezing record on its
    // own, without also blocking gameplay.
    Vela::ActionListAsset unfreezing;
    unfreezing.name = "Unfreezing";
    unfreezing.actions = {std::make_shared<VelaTest::TestHold>()};
    // Compares the wanted state with what is running and acts only on a difference, because lists
    // carry on from one case to the next. A list wanted twice in a row is not started again, and
    // one no longer wanted is ended.
    auto setLists = [&](bool unfreezingList, bool blockingList) {
        if (blockingList != lists->IsListRunning(blocking)) {
            blockingList ? blocking->Interact() : blocking->Kill();
        }
        if (unfreezingList != assets->IsListRunning(&unfreezing)) {
            if (unfreezingList) {
                // The pause has to be on while the run starts, since that is what marks it as
                // unfreezing. It is switched off right after, so this helper always leaves a
                // scripted pause off when it starts a run.
                handler->SetEnforcePauseMode(true);
                Vela::RuntimeActionList* run = Vela::AdvGame::RunActionListAsset(&unfreezing);
                handler->SetEnforcePauseMode(false);
                ASSERT_NE(run, nullptr);
                run->actionListType = Vela::ActionListType::RunInBackground;
            } else {
                assets->EndAssetList(&unfreezing, nullptr, true);
            }
        }
    };
    for (const Case& c : cases) {
        // Must come before SetEnforcePauseMode: starting the unfreezing run ends by switching the
        // scripted pause off, which would wipe out the value set for the case.
        setLists(c.in.unfreezingList, c.in.blockingList);
        // From here on each input is written in each round, also when it is false, so nothing is
        // left over from the case before.
        handler->SetEnforcePauseMode(c.in.scriptedPause);
        if (c.in.pauseMenu) {
            pauseMenu->TurnOn(false);
        } else {
            pauseMenu->ForceOff(true);
        }
        handler->SetEnforceCutsceneMode(c.in.scriptedCutscene);
        // Any count above zero stands for a forced overlay here. No frame runs inside the loop, so
        // the 3 is not used up before the state is read.
        camera->overlayFrames = c.in.forcedOverlay ? 3 : 0;
        interaction->inPreInteractionCutscene = c.in.preInteraction;
        input->inConversation = c.in.conversation;
        EXPECT_EQ(handler->gameState(), c.expected) << c.what;
    }
}

TEST_F(StateHandlerTest, GameStateFollowsItsComponentsAsTheyAreReplacedOrGo) {
    // The state keeps handles to what it reads; each read must still see what the service hub
    // would hand out now.
    Vela::PlayerInteraction* interaction = KickStarter::playerInteraction();
    ASSERT_NE(interaction, nullptr);
    interaction->inPreInteractionCutscene = true;
    EXPECT_EQ(handler->gameState(), GameState::Cutscene);

    Engine::SceneObject* gameEngine = KickStarter::GameEngine();
    // Destroys only the component and leaves its object in place, so the state must drop its
    // handle although the game engine object has not changed.
    World().DestroyNow(interaction);
    EXPECT_EQ(handler->gameState(), GameState::Normal) << "gone at once";
    auto* replacement = gameEngine->AddComponent<Vela::PlayerInteraction>();
    replacement->inPreInteractionCutscene = true;
    EXPECT_EQ(handler->gameState(), GameState::Cutscene) << "a new one is found";
    // Cleared so that returning to this game engine object at the end can give Normal; left on, it
    // would give Cutscene there.
    replacement->inPreInteractionCutscene = false;

    // Another game engine object: the hub forgets the scene's components, and so does the state.
    Engine::SceneObject* other = World().CreateObject("Other engine");
    // The conversation is set only on the new object's input, so DialogOptions can appear only if
    // the state reads that one.
    other->AddComponent<Vela::PlayerInput>()->inConversation = true;
    KickStarter::SetGameEngine(other);
    EXPECT_EQ(handler->gameState(), GameState::DialogOptions);
    // Going back must drop the other input again; this object's own input is not in a
    // conversation.
    KickStarter::SetGameEngine(gameEngine);
    EXPECT_EQ(handler->gameState(), GameState::Normal);
}

TEST_F(StateHandlerTest, StateChangesAreAnnouncedOncePerFrameAtItsEnd) {
    Tick();
    // Both changes fall between two frames. The announcement compares states at the end of a
    // frame, so it sees Normal both times and stays silent. The list being empty also covers the
    // Tick before.
    handler->SetEnforceCutsceneMode(true);
    handler->SetEnforceCutsceneMode(false);
    Tick();
    EXPECT_EQ(announced, Strings{}) << "entered and left within one frame";

    handler->SetEnforceCutsceneMode(true);
    // Only the first of the three frames sees a change; the other two must not announce Cutscene
    // again.
    Tick(3);
    EXPECT_EQ(announced, (Strings{"exit Normal", "enter Cutscene"}));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "entering Cutscene changes nothing else";
}

TEST_F(StateHandlerTest, PausingStopsTimeOnlyOnceGameTimeRunsAndTheNextStateRestoresIt) {
    // Before the first frame game time is 0: the pause is announced but time goes on.
    KickStarter::eventManager()->Call_OnChangeGameState(GameState::Normal, GameState::Paused);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Vela::StateHandler::AudioListenerPaused());

    // One frame brings game time above 0, after which a pause may stop time.
    Tick();
    handler->SetEnforcePauseMode(true);
    // The pause takes effect through the announcement at the end of this frame, not when the flag
    // is set.
    Tick();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Vela::StateHandler::AudioListenerPaused());
    const double frozen = Engine::Time::GameTime();
    Tick(2);
    // Exact equality is right here: at a time scale of 0 the two frames add nothing.
    EXPECT_EQ(Engine::Time::GameTime(), frozen);

    // A value that is neither the paused 0 nor the usual 1, so seeing it again proves that the
    // speed was read from PlayerInput and not reset to a default.
    KickStarter::playerInput()->timeScale = 0.5f;
    handler->SetEnforcePauseMode(false);
    Tick();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5f) << "the game's own speed comes back";
    EXPECT_FALSE(Vela::StateHandler::AudioListenerPaused());
}

// Walks through the loading conditions with counting objects in the scene, then runs one ordinary
// frame as a control.
TEST_F(StateHandlerTest, LoadingFramesOnlyUpdateTheLoadingMenus) {
    auto* character = Spawn<CountingChar>("Walker");
    auto* drag = Spawn<CountingDragBase>("Crate");
    auto* camera = Spawn<CountingCamera>("Shot");
    Vela::PlayerMenus* menus = KickStarter::playerMenus();
    Vela::SettingsManager* settings = KickStarter::settingsManager();
    Vela::SceneChanger* changer = KickStarter::sceneChanger();

    struct Case {
        const char* what;
        bool loadingScene;
        bool changing;
        bool menusOff;
        int loadingMenuUpdates;
    };
    const Case cases[] = {
        {"in the loading scene", true, false, false, 1},
        {"while a scene loads", false, true, false, 1},
        {"loading with menus off", true, false, true, 0},
    };
    for (const Case& c : cases) {
        settings->useLoadingScreen = c.loadingScene;
        // Scene 0 is Start, which SetUp has loaded, so turning the loading screen on makes the
        // current scene the loading scene.
        settings->loadingScene = 0;
        changer->isLoading = c.changing;
        handler->SetMenuSystem(!c.menusOff);
        menus->loadingMenuUpdates = 0;
        // Clears all three sets of counters, so the sums below belong to this case's single frame.
        character->calls = drag->calls = camera->calls = {};
        Tick();
        EXPECT_EQ(menus->loadingMenuUpdates, c.loadingMenuUpdates) << c.what;
        EXPECT_EQ(character->calls.update + drag->calls.update + camera->calls.update, 0) << c.what;
        // Late and fixed updates are checked only for the loading scene; the test makes no claim
        // about them while another scene loads.
        if (c.loadingScene) {
            EXPECT_EQ(character->calls.late + character->calls.fixed + drag->calls.fixed, 0)
                << c.what;
        }
    }

    // The control frame: with nothing loading, the same objects are updated once each. The zeros
    // above therefore come from the loading state and not from objects the driver does not know.
    settings->useLoadingScreen = false;
    changer->isLoading = false;
    handler->SetMenuSystem(true);
    menus->loadingMenuUpdates = 0;
    character->calls = drag->calls = camera->calls = {};
    Tick();
    EXPECT_EQ(menus->loadingMenuUpdates, 0);
    EXPECT_EQ(character->calls.update, 1);
    EXPECT_EQ(drag->calls.update, 1);
    EXPECT_EQ(camera->calls.update, 1);
}

TEST_F(StateHandlerTest, SwitchesStopTheirSystemsOnly) {
    auto* walker = Spawn<CountingChar>("Walker");
    auto* player = Spawn<CountingPlayer>("Player");
    auto* drag = Spawn<CountingDragBase>("Crate");
    auto* camera = Spawn<CountingCamera>("Shot");
    handler->SetPlayerSystem(false);
    handler->SetDraggableSystem(false);
    handler->SetCameraSystem(false);
    // Several frames let the exact count of 5 show one call per frame, neither skipped nor
    // doubled.
    Tick(5);
    EXPECT_EQ(player->calls.update + player->calls.late + player->calls.fixed, 0);
    // The walker is the comparison for the player: both are characters, yet only the player is
    // stopped by the player switch.
    EXPECT_EQ(walker->calls.update, 5);
    EXPECT_EQ(walker->calls.late, 5);
    // Fixed steps do not have to match frames one to one, so only their presence is checked.
    EXPECT_GT(walker->calls.fixed, 0);
    EXPECT_EQ(drag->calls.update, 5) << "drag bases move while draggables are off";
    EXPECT_EQ(camera->calls.update, 0);
    EXPECT_FALSE(handler->CanInteractWithDraggables());
}

TEST_F(StateHandlerTest, DriverWalksOnlyLiveMembersEvenWhenTheyLeaveDuringTheWalk) {
    // Whichever of the two runs first switches the other off: the other is not updated.
    class Switcher : public Vela::Char {
    public:
        // A Ref, so the test in _Update is false once the other object has been destroyed, instead
        // of following a dangling pointer.
        Engine::Ref<Engine::SceneObject> other;
        int updates = 0;
        void _Update() override {
            ++updates;
            if (other) {
                other->SetActive(false);
            }
        }
    };
    auto* a = Spawn<Switcher>("A");
    auto* b = Spawn<Switcher>("B");
    a->other = &b->Owner();
    b->other = &a->Owner();
    Tick();
    // If A runs first, it deactivates B, and the counts are 1 + 0. A driver that walked a copy of
    // the list without checking its members would update B as well and give 2.
    EXPECT_EQ(a->updates + b->updates, 1);
    EXPECT_EQ(handler->Characters().Count(), 1u);

    // Which of the two runs first is not fixed, so the survivor is found by its count.
    Engine::Ref<Switcher> survivor(a->updates == 1 ? a : b);
    Engine::DestroyNow(&survivor->Owner());
    EXPECT_EQ(handler->Characters().Count(), 0u);
    // One more frame after the last character is destroyed: the driver must cope with an empty
    // registry and not reach for the object that has gone.
    Tick();
}

TEST_F(StateHandlerTest, HotspotsAnnounceJoiningAndLeavingOnce) {
    std::vector<std::string> seen;
    Vela::EventSubscription added = Vela::EventManager::OnRegisterHotspot.Add(
        [&](Vela::Hotspot* h) { seen.push_back("add " + h->Owner().name); });
    Vela::EventSubscription removed = Vela::EventManager::OnUnregisterHotspot.Add(
        [&](Vela::Hotspot* h) { seen.push_back("remove " + h->Owner().name); });
    auto* hotspot = Spawn<Vela::Hotspot>("Door");
    // Spawn has already registered the hotspot by enabling it, so this second call must not
    // announce anything.
    handler->Register(hotspot);
    hotspot->SetEnabled(false);
    // Disabling has already removed it, so this repeat must stay silent too.
    handler->Unregister(hotspot);
    EXPECT_EQ(seen, (Strings{"add Door", "remove Door"}));
}

TEST_F(StateHandlerTest, GlobalOnStartRunsOnceUntilAllowedAgain) {
    struct Step {
        bool allowAgain;
        bool expectListenerUnpaused;
    };
    // The first step runs because nothing has used the global start yet, and the second is
    // refused. The third allows it again and runs, which uses it up for the fourth.
    const Step steps[] = {{false, true}, {false, false}, {true, true}, {false, false}};
    for (const Step& step : steps) {
        if (step.allowAgain) {
            handler->CanGlobalOnStart();
        }
        // Paused again before each call, so an unpaused listener afterwards can only be the work
        // of this step.
        Vela::StateHandler::SetAudioListenerPaused(true);
        // The result is false whether or not the global start ran, because there is no list to
        // play. The listener is what tells the two apart.
        EXPECT_FALSE(handler->PlayGlobalOnStart()) << "no global on-start list is set";
        EXPECT_EQ(!Vela::StateHandler::AudioListenerPaused(), step.expectListenerUnpaused);
    }
}

}  // namespace
