// Scripted taps on a room with a camera and three hotspots: the double-tap rules, deselecting on
// empty space, a switched-off use button, the fallbacks for a held item, and a list that pauses
// gameplay.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/HeadlessInput.h"
#include "engine/input/InputSettings.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/MessageReceiver.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "tests/velakit/actions/TestActions.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/actions/Interaction.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/camera/_Camera.h"
#include "velakit/characters/NavMeshBase.h"
#include "velakit/characters/NavigationManager.h"
#include "velakit/characters/Player.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/input/CursorManager.h"
#include "velakit/input/PlayerCursor.h"
#include "velakit/interaction/DetectHotspots.h"
#include "velakit/interaction/Highlight.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/interaction/InteractiveBoundary.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/interaction/SetInteractionParameters.h"
#include "velakit/inventory/InvItem.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/menus/PlayerMenus.h"

namespace {

using Engine::TouchPhase;
using Vela::GameState;
using Vela::Hotspot;
using Vela::KickStarter;

// At 25 ms a frame, the usual gap of 12 frames between taps is 0.3 s.
constexpr double kFrame = 0.025;

// Game code that answers messages sent by custom-script interactions.
class MessageLog final : public Engine::Component, public Engine::MessageReceiver {
public:
    std::vector<std::string> received;
    // The return value tells the sender whether the message was understood. Only "OpenDoor" is
    // recorded and answered; for other messages false lets the sender try elsewhere or warn.
    bool ReceiveMessage(std::string_view message) override {
        if (message != "OpenDoor") {
            return false;
        }
        received.emplace_back(message);
        return true;
    }
};

// Taps and Drag script the touches ahead of time, Tick plays them, and the test then looks at the
// active hotspot and at Ran, the tags left by the lists that ran. Counting ticks from the call, a
// tap scheduled at n begins on tick n + 1 and lifts on tick n + 2, which is what the Tick counts
// in the tests are built on.
class PlayerInteractionTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelaTest::RegisterTypesOnce();
        VelaTest::RegisterTestActions();
        // The trace is shared by all tests and outlives the runtime, so it is emptied before the
        // room can add to it.
        VelaTest::Trace().clear();
        Engine::RuntimeConfig config = VelaTest::ContentConfig("interaction");
        config.fixedFrameSeconds = kFrame;
        runtime = std::make_unique<Engine::Runtime>(config);
        ASSERT_TRUE(runtime->Scenes().Load("Room"));
        runtime->Tick(2);
        // This pointer and the hotspots below belong to the current runtime. Tests that call
        // TearDown and SetUp again get new ones and must not keep the old.
        interaction = KickStarter::playerInteraction();
        ASSERT_NE(interaction, nullptr);
        door = Find("Door");
        chest = Find("Chest");
        lever = Find("Lever");
        ASSERT_TRUE(door != nullptr && chest != nullptr && lever != nullptr);
        frame = 0;
    }
    void TearDown() override { runtime.reset(); }

    // Gives null both when the object is missing and when it has no hotspot, so SetUp can check
    // all three at once.
    static Hotspot* Find(const char* name) {
        Engine::SceneObject* object = Engine::SceneWorld::Get().FindObject(name);
        return object != nullptr ? object->GetComponent<Hotspot>() : nullptr;
    }

    /// Where the object's centre shows on screen.
    Engine::Vector2 ScreenPoint(const Hotspot* target) const {
        // The point is right for the camera's pose at the time of the call; if the camera or
        // target moves later, it has to be worked out again.
        const Engine::Camera* camera = KickStarter::mainCamera()->GetCamera();
        const Engine::Vector3 p = camera->WorldToScreenPoint(target->Owner().transform.Position());
        return {p.x, p.y};
    }

    /// Taps at `point` on `at` frames from now (each tap two frames long).
    void Taps(const std::vector<std::pair<int, Engine::Vector2>>& taps) {
        // Scripts use absolute frame numbers and the current frame is already over, so the count
        // starts from the next one. If two frames have run, a tap at 0 begins on frame 3 and one
        // at 12 on frame 15.
        const uint64_t base = Engine::Time::FrameCount() + 1;
        Engine::ScriptedInput script;
        for (const auto& [at, point] : taps) {
            const uint64_t f = base + static_cast<uint64_t>(at);
            script.AddTouch(f, 0, TouchPhase::Began, point.x, point.y);
            script.AddTouch(f + 1, 0, TouchPhase::Ended, point.x, point.y);
        }
        // Replacing the input drops whatever the earlier script had not played yet. The settings
        // must be loaded after the swap because they go to the new input object.
        runtime->SetInput(std::make_unique<Engine::HeadlessInput>(std::move(script)));
        runtime->Input()->SetSettings(Engine::InputSettings::LoadFile(
            (VelaTest::DataRoot("interaction") / "input.json").string()));
    }

    // The tags in the order they were traced, joined with commas; an empty string means that
    // nothing ran.
    static std::string Ran() {
        std::string out;
        for (const std::string& tag : VelaTest::Trace()) {
            out += (out.empty() ? "" : ",") + tag;
        }
        return out;
    }

    /// A player standing at `at`, walking 2 m/s.
    static Vela::Player* AddPlayer(const Engine::Vector3& at) {
        Engine::SceneObject* object = Engine::SceneWorld::Get().CreateObject("Player");
        object->transform.SetPosition(at);
        auto* player = object->AddComponent<Vela::Player>();
        // The rest of the kit finds the player through the hub, so creating the component is not
        // enough. The scene owns the object.
        KickStarter::SetPlayer(player);
        return player;
    }

    /// Drags a finger from `from` to `to` over `frames` frames, starting `at` frames from now.
    void Drag(int at, Engine::Vector2 from, Engine::Vector2 to, int frames) {
        const uint64_t start = Engine::Time::FrameCount() + 1 + static_cast<uint64_t>(at);
        Engine::ScriptedInput script;
        script.AddTouch(start, 0, TouchPhase::Began, from.x, from.y);
        // With 8 frames, the touch begins on the first, moves on the next seven at 1/8 to 7/8 of
        // the way, and lifts on the ninth exactly at the end point. With 1 frame it begins and
        // lifts without a move.
        for (int i = 1; i < frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            script.AddTouch(start + static_cast<uint64_t>(i), 0, TouchPhase::Moved,
                            from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        }
        script.AddTouch(start + static_cast<uint64_t>(frames), 0, TouchPhase::Ended, to.x, to.y);
        runtime->SetInput(std::make_unique<Engine::HeadlessInput>(std::move(script)));
        runtime->Input()->SetSettings(Engine::InputSettings::LoadFile(
            (VelaTest::DataRoot("interaction") / "input.json").string()));
    }

    std::unique_ptr<Engine::Runtime> runtime;
    Vela::PlayerInteraction* interaction = nullptr;
    Hotspot* door = nullptr;
    Hotspot* chest = nullptr;
    Hotspot* lever = nullptr;
    int frame = 0;
};

TEST_F(PlayerInteractionTest, WithDoubleTapsTheFirstTapSelectsAndTheSecondRuns) {
    // Listening starts before the first tick so that the first selection is counted; one entry at
    // the end shows that the second tap did not select the door again.
    std::vector<Hotspot*> selected;
    auto onSelect =
        Vela::EventManager::OnHotspotSelect.Add([&](Hotspot* h) { selected.push_back(h); });
    // 0.3 s apart, so the second tap is a new single click rather than a double click.
    Taps({{0, ScreenPoint(door)}, {12, ScreenPoint(door)}});
    // Four ticks cover the first tap only. The twelve that follow reach tick 16, two past the lift
    // of the second tap.
    runtime->Tick(4);
    EXPECT_EQ(interaction->GetActiveHotspot(), door);
    EXPECT_EQ(interaction->interactionLabel, "Use door");
    EXPECT_EQ(Ran(), "") << "the first tap only selects";
    runtime->Tick(12);
    EXPECT_EQ(Ran(), "door use");
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr) << "running deselects";
    EXPECT_EQ(selected, std::vector<Hotspot*>{door});
}

// The checks fall on ticks 4, 16, 28 and 40, each two ticks after a tap has lifted, so each sees
// the result of exactly one more tap. The taps never hit the same hotspot twice in a row, so no
// list runs.
TEST_F(PlayerInteractionTest, TapsOnEmptySpaceDeselectAndOnAnotherHotspotSwitch) {
    Taps({{0, ScreenPoint(door)},
          {12, ScreenPoint(lever)},
          {24, {640, 360}},
          {36, ScreenPoint(door)}});
    runtime->Tick(4);
    EXPECT_EQ(interaction->GetActiveHotspot(), door);
    runtime->Tick(12);
    EXPECT_EQ(interaction->GetActiveHotspot(), lever) << "a tap on another hotspot switches";
    runtime->Tick(12);
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr) << "a tap on nothing deselects";
    // Set between the third and fourth taps, so only the last one on the door is affected by the
    // menu.
    KickStarter::playerMenus()->mouseOverMenu = true;
    runtime->Tick(12);
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr) << "a menu hides the door behind it";
    EXPECT_EQ(Ran(), "");
}

TEST_F(PlayerInteractionTest, AScreenCanvasOverAHotspotTakesTheTapAndAnEmptyOneDoesNot) {
    Engine::SceneObject* canvasObject = Engine::SceneWorld::Get().CreateObject("Canvas");
    canvasObject->AddComponent<Engine::RectTransform>();
    canvasObject->AddComponent<Engine::Canvas>();
    Engine::SceneObject* panel = Engine::SceneWorld::Get().CreateObject("Panel");
    // Passing false keeps the panel's local values rather than its place in the world, as suits a
    // UI child laid out by its anchors.
    panel->transform.SetParent(&canvasObject->transform, false);
    auto* rect = panel->AddComponent<Engine::RectTransform>();
    rect->anchorMin = {0, 0};
    // Anchors from 0 to 1 with no extra size stretch the panel over the whole canvas, so it covers
    // the door wherever the camera shows it.
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    panel->AddComponent<Engine::UiImage>();

    Taps({{0, ScreenPoint(door)}, {12, ScreenPoint(door)}});
    runtime->Tick(20);
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr) << "the panel hides the door";
    EXPECT_EQ(Ran(), "");

    // Only the panel goes off; the canvas stays on. The tap now reaching the door shows that the
    // canvas alone does not block it.
    panel->SetActive(false);
    Taps({{0, ScreenPoint(door)}});
    runtime->Tick(4);
    EXPECT_EQ(interaction->GetActiveHotspot(), door) << "with the panel off the door is tapped";
}

// The chest can still be tapped, but with its one use button disabled there is no use to run. The
// interact event must stay silent as well, so listeners are not told of an interaction that did
// not happen.
TEST_F(PlayerInteractionTest, AHotspotWhoseOnlyUseButtonIsOffRunsNothing) {
    int interacted = 0;
    auto onInteract =
        Vela::EventManager::OnHotspotInteract.Add([&](Hotspot*, Vela::Button*) { ++interacted; });
    EXPECT_FALSE(chest->HasContextUse());
    Taps({{0, ScreenPoint(chest)}, {12, ScreenPoint(chest)}});
    runtime->Tick(20);
    EXPECT_EQ(Ran(), "") << "neither its list nor any unhandled list runs";
    EXPECT_EQ(interacted, 0);
}

// Each row removes one more answer to the key, so the next fallback in line has to run. Exactly
// one tag is expected, as a fallback replaces the earlier choices and does not add to them.
TEST_F(PlayerInteractionTest, AHeldItemWithItsButtonOffFallsBackInOrder) {
    struct Case {
        const char* what;
        bool keyButtonOn;
        bool unhandledButton;
        bool itemList;
        std::string ran;
    };
    const Case cases[] = {
        {"its own inventory button, when on", true, true, true, "door key"},
        {"the hotspot's unhandled inventory button", false, true, true, "door unhandled"},
        {"the item's own unhandled list", false, false, true, "key unhandled"},
        {"the global unhandled list", false, false, false, "global unhandled"},
    };
    for (const Case& c : cases) {
        // The room is rebuilt for each row because the previous one changed the door's buttons and
        // may have cleared the key's list. Teardown must come first, so that two runtimes never
        // exist at once.
        TearDown();
        SetUp();
        door->invButtons[0].isDisabled = !c.keyButtonOn;
        door->provideUnhandledInvInteraction = c.unhandledButton;
        Vela::InvItem* key = KickStarter::inventoryManager()->GetItem(1);
        ASSERT_NE(key, nullptr);
        if (!c.itemList) {
            // Without its own list the key leaves only the inventory's global one to answer.
            key->unhandledActionList = nullptr;
        }
        // The key must be held before the taps play, since the held item decides which of the
        // door's buttons is looked up.
        KickStarter::runtimeInventory()->SelectItemByID(1);
        Taps({{0, ScreenPoint(door)}, {12, ScreenPoint(door)}});
        runtime->Tick(20);
        EXPECT_EQ(Ran(), c.ran) << c.what;
        EXPECT_FALSE(KickStarter::runtimeInventory()->IsItemSelected())
            << c.what << ": a used item is put away";
    }
}

// The key is held throughout. The chest has no button for it and so cannot even be selected, while
// the door's key button is switched on to make it an answer. Both are tapped once, so only
// selection is tested.
TEST_F(PlayerInteractionTest, WithUnhandledHotspotsOffOnlyHotspotsAnsweringTheItemSelect) {
    KickStarter::settingsManager()->autoDisableUnhandledHotspots = true;
    door->invButtons[0].isDisabled = false;
    KickStarter::runtimeInventory()->SelectItemByID(1);
    Taps({{0, ScreenPoint(chest)}, {12, ScreenPoint(door)}});
    runtime->Tick(4);
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr) << "the chest has nothing for the key";
    runtime->Tick(12);
    EXPECT_EQ(interaction->GetActiveHotspot(), door) << "the door has a key button";
}

// The lever's list starts on its second tap, which lifts on tick 14. The door taps lift on ticks
// 22 and 34, so the list must still be pausing then for the test to mean anything; by tick 42 it
// has to be over and play back to normal.
TEST_F(PlayerInteractionTest, APausingInteractionIsACutsceneThatBlocksTaps) {
    Taps({{0, ScreenPoint(lever)},
          {12, ScreenPoint(lever)},
          {20, ScreenPoint(door)},
          {32, ScreenPoint(door)}});
    runtime->Tick(14);
    EXPECT_EQ(Ran(), "lever");
    EXPECT_EQ(KickStarter::stateHandler()->gameState(), GameState::Cutscene);
    // Reaches tick 38, past both door taps. Had they counted, the second would have run the door's
    // list.
    runtime->Tick(24);
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr) << "taps during the cutscene are ignored";
    EXPECT_EQ(Ran(), "lever");
    runtime->Tick(4);
    EXPECT_EQ(KickStarter::stateHandler()->gameState(), GameState::Normal);
}

// Turning off is safe to repeat: the second call finds the hotspot already off and raises no
// event. While it is off, a tap at its centre selects nothing.
TEST_F(PlayerInteractionTest, ATurnedOffHotspotIsOutOfReachOfTheRay) {
    int turnedOff = 0;
    auto onOff = Vela::EventManager::OnHotspotTurnOff.Add([&](Hotspot*) { ++turnedOff; });
    door->TurnOff();
    door->TurnOff();
    EXPECT_FALSE(door->IsOn());
    EXPECT_EQ(turnedOff, 1) << "raised only when it was on";
    Taps({{0, ScreenPoint(door)}});
    runtime->Tick(4);
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr);
    door->TurnOn();
    EXPECT_TRUE(door->IsOn());
}

// The walk to the door is not blocking, so input still counts during it. Running the lever's
// interaction must drop the pending door interaction along with the walk, not just delay it.
TEST_F(PlayerInteractionTest, TappingASecondHotspotDuringTheWalkToTheFirstCancelsIt) {
    Vela::Player* player = AddPlayer({-3, 0, -8});
    door->useButtons[0].playerAction = Vela::PlayerAction::WalkTo;
    // Sets the walk to end at a distance from the door, left at its default here as the player
    // should never get that far.
    door->useButtons[0].setProximity = true;
    int reached = 0;
    auto onReach =
        Vela::EventManager::OnHotspotReach.Add([&](Hotspot*, Vela::Button*) { ++reached; });
    Taps({{0, ScreenPoint(door)},
          {12, ScreenPoint(door)},
          {24, ScreenPoint(lever)},
          {36, ScreenPoint(lever)}});
    runtime->Tick(16);
    EXPECT_EQ(interaction->GetHotspotMovingTo(), door) << "the second tap starts the walk";
    EXPECT_TRUE(player->IsMovingAlongPath());
    EXPECT_EQ(KickStarter::stateHandler()->gameState(), GameState::Normal)
        << "a walk that is not blocking leaves the player in control";
    // Tick 40 is just after the second lever tap, the one that runs its list and cancels the walk.
    runtime->Tick(24);
    EXPECT_EQ(Ran(), "lever") << "only the second interaction runs";
    EXPECT_EQ(interaction->GetHotspotMovingTo(), nullptr);
    EXPECT_FALSE(player->IsMovingAlongPath()) << "the walk to the door stopped";
    // Five seconds more, in which the player would cover 10 m at 2 m/s. A walk that was still
    // pending would show up as a door tag or a reach event.
    runtime->Tick(200);
    EXPECT_EQ(Ran(), "lever");
    EXPECT_EQ(reached, 0);
}

// The walk itself puts the game in a cutscene and the door's list waits until the player arrives.
// The order is walk, reach event, list, and then normal play again.
TEST_F(PlayerInteractionTest, ABlockingWalkIsACutsceneUntilThePlayerIsNearEnough) {
    Vela::Player* player = AddPlayer({-3, 0, -6});
    Vela::Button& use = door->useButtons[0];
    use.playerAction = Vela::PlayerAction::WalkTo;
    use.isBlocking = true;
    use.setProximity = true;
    // The player starts 6 m from the door and may stop 2 m short of it, which leaves 4 m to walk.
    use.proximity = 2.0f;
    std::vector<Hotspot*> reached;
    // The event must name the button that started the walk, by the same address, so a listener can
    // tell which interaction is about to run.
    auto onReach = Vela::EventManager::OnHotspotReach.Add([&](Hotspot* h, Vela::Button* b) {
        reached.push_back(h);
        EXPECT_EQ(b, &door->useButtons[0]);
    });
    Taps({{0, ScreenPoint(door)}, {12, ScreenPoint(door)}, {20, ScreenPoint(lever)}});
    runtime->Tick(16);
    EXPECT_EQ(KickStarter::stateHandler()->gameState(), GameState::Cutscene);
    // Tick 24 is after the lever tap, which lifted on tick 22 in the middle of the walk. Had it
    // counted, the lever would now be active.
    runtime->Tick(8);
    EXPECT_EQ(interaction->GetActiveHotspot(), door) << "taps during a blocking walk are ignored";
    // 4 m to go at 2 m/s: about 80 frames of 25 ms.
    runtime->Tick(100);
    EXPECT_EQ(Ran(), "door use");
    EXPECT_EQ(reached, std::vector<Hotspot*>{door});
    // At 2 m/s the player moves 0.05 m a frame, so stopping on the first frame within range can
    // fall a little short of 2 m; the tolerance allows two such steps.
    EXPECT_NEAR(Engine::Vector3::Distance(player->Position(), door->GetFacingPosition()), 2.0f,
                0.1f)
        << "the walk stops once within the proximity";
    EXPECT_EQ(KickStarter::stateHandler()->gameState(), GameState::Normal);
}

// Without a mesh, walking straight is the normal way and deserves no warning. With a mesh that
// gives no path, the walk falls back to the same straight line but says so. The player must reach
// the marker in both.
TEST_F(PlayerInteractionTest, AWalkToTheMarkerGoesStraightAndWarnsOnlyWhenAMeshHasNoPath) {
    for (const bool withMesh : {false, true}) {
        TearDown();
        SetUp();
        AddPlayer({-3, 0, -4});
        door->useButtons[0].playerAction = Vela::PlayerAction::WalkToMarker;
        Engine::SceneObject* marker = Engine::SceneWorld::Get().CreateObject("Door marker");
        marker->transform.SetPosition({-3, 0, -2});
        door->walkToMarker = marker;
        // Added in both passes, so the mesh is the only difference between them.
        interaction->Owner().AddComponent<Vela::NavigationManager>();
        if (withMesh) {
            // The component is left bare, with no walkable area set up, so it is present but
            // cannot give a path.
            Engine::SceneWorld::Get().CreateObject("Mesh")->AddComponent<Vela::NavMeshBase>();
        }
        Engine::LogCapture log;
        // Called directly instead of through taps. The path is worked out when the walk starts, so
        // the warning can be checked before a single tick.
        interaction->UseHotspot(door);
        EXPECT_EQ(log.Contains(Engine::LogSeverity::Warning,
                               "Cannot calculate path to Hotspot Door's marker.  Moving without "
                               "pathfinding!"),
                  withMesh);
        // The marker is 2 m ahead, one second or 40 frames at 2 m/s; 60 leaves room for the list
        // to run on arrival.
        runtime->Tick(60);
        EXPECT_EQ(Ran(), "door use");
        EXPECT_NEAR(KickStarter::player()->Position().z, -2.0f, 0.01f)
            << "it walked straight to the marker";
    }
}

// With this method a tap on a hotspot never runs anything by itself: it opens the menus for that
// hotspot, and the choice of an icon there runs the button. ClickOffMenu is what lets the second
// tap, on empty space, close them.
TEST_F(PlayerInteractionTest, WithInteractionMenusATapOpensThemAndAnIconRunsItsButton) {
    Vela::SettingsManager* settings = KickStarter::settingsManager();
    settings->interactionMethod = Vela::InteractionMethod::ChooseHotspotThenInteraction;
    settings->cancelInteractions = Vela::CancelInteractions::ClickOffMenu;
    Vela::PlayerMenus* menus = KickStarter::playerMenus();
    ASSERT_NE(menus, nullptr);
    Taps({{0, ScreenPoint(door)}, {12, {640, 360}}, {24, ScreenPoint(door)}});
    runtime->Tick(4);
    EXPECT_TRUE(menus->IsInteractionMenuOn());
    EXPECT_EQ(menus->InteractionMenuHotspot(), door);
    EXPECT_EQ(Ran(), "") << "the tap opens the menus and runs nothing";
    runtime->Tick(12);
    EXPECT_FALSE(menus->IsInteractionMenuOn()) << "a tap off the menu closes it";
    // The third tap opens the menus for the door again, since the icon click needs a hotspot whose
    // menus are open.
    runtime->Tick(12);
    // Called as a menu's icon would, with icon 0, which belongs to the door's use button.
    interaction->ClickInteractionIcon(nullptr, 0);
    runtime->Tick(2);
    EXPECT_EQ(Ran(), "door use");
    EXPECT_FALSE(menus->IsInteractionMenuOn()) << "running the interaction closes the menus";
}

// Here the cursor holds the chosen interaction, so a hotspot needs just one tap. Until something
// is chosen, a tap can only select.
TEST_F(PlayerInteractionTest, ChoosingTheInteractionFirstATapRunsTheChosenOne) {
    KickStarter::settingsManager()->interactionMethod =
        Vela::InteractionMethod::ChooseInteractionThenHotspot;
    auto* cursor = interaction->Owner().AddComponent<Vela::PlayerCursor>();
    Taps({{0, ScreenPoint(door)}, {12, ScreenPoint(lever)}});
    runtime->Tick(4);
    EXPECT_EQ(interaction->GetActiveHotspot(), door);
    EXPECT_EQ(Ran(), "") << "with no interaction chosen a tap only selects";
    // Chosen after the tap on the door and before the one on the lever, so one script shows both
    // behaviours.
    cursor->SetCursorFromID(0);
    runtime->Tick(12);
    EXPECT_EQ(Ran(), "lever") << "one tap runs the chosen interaction";

    // An icon the door has no button for: the cursor settings' list for that icon.
    Vela::CursorManager* cursors = KickStarter::cursorManager();
    ASSERT_NE(cursors, nullptr);
    cursors->allowUnhandledIcons = true;
    // Icon 5 is given the inventory's global list, which leaves the tag "global unhandled". The
    // door has no button for 5, so this list is the only one that can run.
    cursors->unhandledCursorInteractions = {{5, KickStarter::inventoryManager()->unhandledHotspot}};
    cursor->SetCursorFromID(5);
    runtime->Tick(30);  // the lever's list holds gameplay meanwhile
    // Cleared once the lever's list is over, so that the last check sees only what the tap on the
    // door caused.
    VelaTest::Trace().clear();
    Taps({{0, ScreenPoint(door)}});
    runtime->Tick(4);
    EXPECT_EQ(interaction->GetActiveHotspot(), door);
    EXPECT_EQ(cursor->GetSelectedCursorID(), 5);
    runtime->Tick(30);
    EXPECT_EQ(Ran(), "global unhandled");
}

// Two separate limits are tested: the door answers only while the player stands inside its
// boundary, and the lever only while its own camera is the active one. Each is first seen to block
// and then to let through.
TEST_F(PlayerInteractionTest, BoundariesAndCameraLimitsKeepHotspotsOutOfReach) {
    Vela::Player* player = AddPlayer({10, 0, 0});
    Engine::SceneObject* zone = Engine::SceneWorld::Get().CreateObject("Door zone");
    zone->transform.SetPosition({-3, 0, -3});
    auto* box = zone->AddComponent<Engine::BoxCollider>();
    box->isTrigger = true;
    // Centred on (-3, 0, -3), the box spans x and z from -5 to -1. The player at x = 10 is
    // outside; after the teleport to (-3, 0, -2) it is inside.
    box->size = {4, 4, 4};
    door->interactiveBoundary = zone->AddComponent<Vela::InteractiveBoundary>();
    Engine::SceneObject* rig = Engine::SceneWorld::Get().CreateObject("Cameras");
    // Both viewpoints stand where the main camera does, which follows them.
    const Engine::Transform& eye = KickStarter::mainCamera()->Owner().transform;
    // Keeping the pose the same means the switch of camera does not move the hotspots on screen,
    // so a miss can only come from the limits.
    rig->transform.SetPosition(eye.Position());
    rig->transform.SetRotation(eye.Rotation());
    auto* overview = rig->AddComponent<Vela::_Camera>();
    auto* closeUp = rig->AddComponent<Vela::_Camera>();
    lever->limitToCamera = closeUp;
    // The lever is checked straight after the call, with no tick: the switch itself has to update
    // the hotspots limited to a camera.
    KickStarter::mainCamera()->SetGameCamera(overview);
    EXPECT_FALSE(lever->IsOn()) << "the switch to another camera put the lever out of reach";

    Taps({{0, ScreenPoint(door)}, {12, ScreenPoint(lever)}});
    runtime->Tick(4);
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr) << "the player is outside the boundary";
    player->Teleport({-3, 0, -2});
    KickStarter::mainCamera()->SetGameCamera(closeUp);
    EXPECT_TRUE(lever->IsOn());
    // Only the first tap of the earlier script was played. This call replaces it, and the lever's
    // turn comes again at 12, now with its own camera active.
    Taps({{0, ScreenPoint(door)}, {12, ScreenPoint(lever)}});
    runtime->Tick(4);
    EXPECT_EQ(interaction->GetActiveHotspot(), door) << "inside it the door can be selected";
    runtime->Tick(12);
    EXPECT_EQ(interaction->GetActiveHotspot(), lever) << "its own camera brings the lever back";
}

TEST_F(PlayerInteractionTest, SelectingLightsTheHighlightAndDeselectingDimsIt) {
    auto* light = door->Owner().AddComponent<Vela::Highlight>();
    // The hotspot lights only the highlight it points to; having the component on the same object
    // does not link them.
    door->highlight = light;
    Taps({{0, ScreenPoint(door)}, {12, {640, 360}}});
    runtime->Tick(4);
    EXPECT_TRUE(light->IsLit());
    runtime->Tick(12);
    EXPECT_FALSE(light->IsLit());
}

TEST_F(PlayerInteractionTest, CustomScriptInteractionsSendTheirMessageToTheObject) {
    auto* receiver = door->Owner().AddComponent<MessageLog>();
    // With this source the button sends its message to the named object and does not run its
    // action list.
    door->interactionSource = Vela::InteractionSource::CustomScript;
    door->useButtons[0].customScriptObject = &door->Owner();
    door->useButtons[0].customScriptFunction = "OpenDoor";
    door->RunUseInteraction();
    EXPECT_EQ(receiver->received, std::vector<std::string>{"OpenDoor"});

    // The object's only receiver returns false for this name, so nothing is recorded and a warning
    // names both the object and the message.
    door->useButtons[0].customScriptFunction = "Knock";
    Engine::LogCapture log;
    door->RunUseInteraction();
    EXPECT_TRUE(
        log.Contains(Engine::LogSeverity::Warning, "No component of Door answers 'Knock'."));
    EXPECT_EQ(receiver->received.size(), 1u);
}

// The indices run over the use buttons first and then over the carried items the hotspot has a
// button for. The door has one use button, so 0 is that button and 1 is the key.
TEST_F(PlayerInteractionTest, CyclingRunsThroughTheUseButtonsAndThenTheItemsTheHotspotAnswers) {
    Vela::SettingsManager* settings = KickStarter::settingsManager();
    settings->interactionMethod = Vela::InteractionMethod::ChooseHotspotThenInteraction;
    settings->cycleInventoryCursors = true;
    door->invButtons[0].isDisabled = false;
    // The key is carried but not selected. Cycling offers items from the inventory, so none has to
    // be in hand.
    KickStarter::runtimeInventory()->Add(1);
    Taps({{0, ScreenPoint(door)}});
    runtime->Tick(4);
    ASSERT_EQ(interaction->GetActiveHotspot(), door);
    // Only items that are both carried and answered by an enabled button count, which is why the
    // door's key button was switched on first.
    const Vela::MatchingInvInteractionData& items = door->GetMatchingInvInteractionData(false);
    ASSERT_EQ(items.NumMatching(), 1u) << "the key the player carries";
    EXPECT_EQ(items.invInstances[0]->ItemID(), 1);

    interaction->SetInteractionIndex(0);
    interaction->SetNextInteraction();
    EXPECT_EQ(interaction->InteractionIndex(), 1) << "past the one use button: the key";
    EXPECT_EQ(door->lastInteractionIndex, 1) << "the hotspot remembers it";
    // Runs whatever the index points at, so the key's list runs rather than the use button's
    // although no item was ever selected.
    interaction->ClickHotspotToInteract(door);
    runtime->Tick(2);
    EXPECT_EQ(Ran(), "door key");
}

// Values reach the list from two sides before it runs: the button puts the door's object into
// parameter 0, and the component on the door supplies the authored number for parameter 1. The
// list must have both by the time RunUseInteraction returns.
TEST_F(PlayerInteractionTest, TheChosenListReceivesTheHotspotAndTheAuthoredValues) {
    auto* list = Engine::SceneWorld::Get().FindObject("DoorUse")->GetComponent<Vela::Interaction>();
    ASSERT_NE(list, nullptr);
    Vela::ActionParameter target;
    target.ID = 0;
    target.label = "Target";
    target.parameterType = Vela::ParameterType::GameObject;
    Vela::ActionParameter code;
    code.ID = 1;
    code.parameterType = Vela::ParameterType::Integer;
    list->useParameters = true;
    list->parameters = {target, code};
    door->useButtons[0].parameterID = 0;

    auto* feeder = door->Owner().AddComponent<Vela::SetInteractionParameters>();
    feeder->hotspot = door;
    // A copy, so the 4271 exists only in the data to be sent. The list's own parameter keeps its
    // default until the interaction runs, which makes the last check meaningful.
    Vela::ActionParameter sent = code;
    sent.intValue = 4271;
    feeder->initialGUIData.fromParameters = {target, sent};

    Engine::LogCapture log;
    door->RunUseInteraction();
    EXPECT_EQ(list->parameters[0].gameObject.Get(), &door->Owner());
    // The warning comes even though parameter 0 does end up holding the door's object.
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Cannot set the value of parameter 0 ('Target') as Door has no "
                             "Constant ID component."));
    EXPECT_EQ(list->parameters[1].intValue, 4271) << "the authored value, sent as it was chosen";
    EXPECT_EQ(Ran(), "door use");
}

// The hotspot is picked by its distance to the player and not by where the finger lands. The three
// taps serve as moments at which the current nearest one is selected: nothing near, the door near,
// the door off.
TEST_F(PlayerInteractionTest, NearThePlayerTheDetectorOffersTheNearestHotspotThatIsOn) {
    KickStarter::settingsManager()->hotspotDetection = Vela::HotspotDetection::PlayerVicinity;
    Vela::Player* player = AddPlayer({-3, 0, -8});
    Engine::SceneObject* sensor = Engine::SceneWorld::Get().CreateObject("Detector");
    // Parented without keeping its world position, the sensor sits on the player and follows when
    // the player is moved.
    sensor->transform.SetParent(&player->Owner().transform, false);
    sensor->SetActive(false);  // a collider's shape is read as it joins
    auto* volume = sensor->AddComponent<Engine::SphereCollider>();
    volume->isTrigger = true;
    // After the teleport this takes in the door at 1.6 m but not the chest at 3.5 m.
    volume->radius = 2.0f;
    auto* detector = sensor->AddComponent<Vela::DetectHotspots>();
    sensor->SetActive(true);
    // Being switched on is enough for the detector to register with the player it is parented to.
    ASSERT_EQ(player->HotspotDetector(), detector);

    // Anywhere on the screen: with vicinity detection the finger only says when.
    Taps({{0, {100, 100}}, {12, {100, 100}}, {24, {100, 100}}});
    runtime->Tick(4);
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr) << "nothing near the player yet";
    player->Teleport({-1.5f, 0, -2.5f});  // 1.6 m from the door's box, 3.5 from the chest's
    // Lets the second tap play after the teleport, once the volume has had frames in which to
    // notice the door.
    runtime->Tick(12);
    EXPECT_TRUE(detector->IsHotspotInTrigger(door));
    EXPECT_EQ(interaction->GetActiveHotspot(), door);
    door->TurnOff();
    EXPECT_FALSE(detector->IsHotspotInTrigger(door)) << "turning off leaves the volume at once";
    // The third tap plays in these frames with the door still within range but off, so it clears
    // the selection.
    runtime->Tick(12);
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr);
}

// With drag and drop the item is used where the finger lifts, and a second tap is not needed.
// Letting go over nothing runs nothing and keeps the key in hand, as the second drag uses it
// without selecting it again.
TEST_F(PlayerInteractionTest, AHeldItemDraggedOntoAHotspotIsUsedThereWhenLetGo) {
    KickStarter::settingsManager()->inventoryDragDrop = true;
    door->invButtons[0].isDisabled = false;
    Vela::RuntimeInventory* inventory = KickStarter::runtimeInventory();
    inventory->SelectItemByID(1);
    const Engine::Vector2 empty{640, 360};
    Drag(0, empty, {700, 380}, 8);
    runtime->Tick(14);
    EXPECT_EQ(Ran(), "") << "let go over nothing";
    Drag(0, empty, ScreenPoint(door), 8);
    // The finger lifts on the ninth tick, so after six it is still moving towards the door; the
    // eight that follow take in the release.
    runtime->Tick(6);
    EXPECT_EQ(Ran(), "") << "nothing runs while the finger is still down";
    runtime->Tick(8);
    EXPECT_EQ(Ran(), "door key");
    EXPECT_FALSE(inventory->IsItemSelected()) << "a dropped item is put away";
}

}  // namespace
