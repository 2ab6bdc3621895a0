// The hotspot actions on the room's hotspots: switching and checking interactions by index
// (including indices out of range both ways), turning hotspots and their children on and off,
// and renaming.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "tests/velakit/actions/TestActions.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/actions/catalogue/ActionHotspotEnable.h"
#include "velakit/actions/catalogue/ActionInteraction.h"
#include "velakit/actions/catalogue/ActionInteractionCheck.h"
#include "velakit/actions/catalogue/ActionRename.h"
#include "velakit/interaction/Hotspot.h"

namespace {

using Vela::Hotspot;
using Vela::InteractionType;

// The room is loaded afresh for each test in this fixture, so one that disables a button or
// renames the door leaves nothing behind for the next. The tests drive the actions by hand: fields
// first, then AssignValues, then Run or CheckCondition, with no frames ticked in between.
class HotspotActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelaTest::RegisterTypesOnce();
        VelaTest::RegisterTestActions();
        Engine::RuntimeConfig config = VelaTest::ContentConfig("interaction");
        config.fixedFrameSeconds = 0.025;
        runtime = std::make_unique<Engine::Runtime>(config);
        ASSERT_TRUE(runtime->Scenes().Load("Room"));
        runtime->Tick(2);
        door = Engine::SceneWorld::Get().FindObject("Door")->GetComponent<Hotspot>();
        ASSERT_NE(door, nullptr);
    }
    void TearDown() override { runtime.reset(); }

    std::unique_ptr<Engine::Runtime> runtime;
    // Owned by the scene, not by the fixture; it is good only until TearDown destroys the runtime.
    Hotspot* door = nullptr;
};

// Each case switches a button off and then on through one action and reads the state back through
// the other. A button that exists must follow both switches without a warning; a missing one must
// read as disabled both times and make both actions warn.
TEST_F(HotspotActionsTest, ChangeAndCheckInteractionByIndex) {
    struct Case {
        const char* what;
        InteractionType type;
        int number;
        bool exists;
    };
    // The door has one use button, so 2 and -1 both miss it, and inventory index 1 is past the end
    // too. There is a single look button, so its number is ignored and 7 still finds it.
    const Case cases[] = {
        {"use button 0", InteractionType::Use, 0, true},
        {"inventory button 0", InteractionType::Inventory, 0, true},
        {"the look button", InteractionType::Examine, 7, true},
        {"use button past the end", InteractionType::Use, 2, false},
        {"a negative use index", InteractionType::Use, -1, false},
        {"inventory button past the end", InteractionType::Inventory, 1, false},
    };
    for (const Case& c : cases) {
        Vela::ActionInteraction change;
        change.hotspot = door;
        change.interactionType = c.type;
        change.number = c.number;
        change.changeType = Vela::ActionInteraction::ChangeType::Disable;
        Vela::ActionInteractionCheck check;
        check.hotspot = door;
        check.interactionType = c.type;
        check.number = c.number;

        // A new capture for each case keeps one case's warnings out of the next one's count of
        // zero.
        Engine::LogCapture log;
        change.AssignValues(nullptr);
        change.Run();
        check.AssignValues(nullptr);
        const bool enabledAfterOff = check.CheckCondition();
        // The same action runs again without a second AssignValues, so Run has to act on the
        // change type as it stands at that moment.
        change.changeType = Vela::ActionInteraction::ChangeType::Enable;
        change.Run();
        const bool enabledAfterOn = check.CheckCondition();
        if (c.exists) {
            EXPECT_FALSE(enabledAfterOff) << c.what;
            EXPECT_TRUE(enabledAfterOn) << c.what;
            EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0u) << c.what;
        } else {
            EXPECT_FALSE(enabledAfterOff || enabledAfterOn) << c.what << ": a missing one fails";
            EXPECT_TRUE(log.Contains(
                Engine::LogSeverity::Warning,
                "Cannot change Hotspot Door's " +
                    std::string(c.type == InteractionType::Use ? "Use" : "Inventory") + " button " +
                    std::to_string(c.number) + " because it doesn't exist!"))
                << c.what;
            EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "Cannot check Hotspot "))
                << c.what;
        }
    }
    // Running the action on index 2 must not grow the list to make room for it.
    EXPECT_EQ(door->useButtons.size(), 1u) << "nothing was added";
}

// The child is created on, and the first run leaves affectChildren at its default, so only the
// door goes off. The second run repeats the switch with the flag set, which must reach the handle
// although the door is already off.
TEST_F(HotspotActionsTest, EnableOrDisableReachesChildHotspots) {
    Engine::SceneObject* child = Engine::SceneWorld::Get().CreateObject("Handle");
    child->transform.SetParent(&door->Owner().transform);
    Hotspot* handle = child->AddComponent<Hotspot>();
    Vela::ActionHotspotEnable action;
    action.hotspot = door;
    action.changeType = Vela::ActionHotspotEnable::ChangeType::TurnOff;
    action.AssignValues(nullptr);
    action.Run();
    EXPECT_FALSE(door->IsOn());
    EXPECT_TRUE(handle->IsOn()) << "children only on request";
    action.affectChildren = true;
    action.Run();
    EXPECT_FALSE(handle->IsOn());
    action.changeType = Vela::ActionHotspotEnable::ChangeType::TurnOn;
    action.Run();
    EXPECT_TRUE(door->IsOn() && handle->IsOn());
}

// The new name goes through the usual label building: the verb of the door's use button comes
// first and "Gate" is lower-cased, giving "Use gate".
TEST_F(HotspotActionsTest, RenameChangesTheLabel) {
    Vela::ActionRename rename;
    rename.hotspot = door;
    rename.newName = "Gate";
    rename.AssignValues(nullptr);
    rename.Run();
    EXPECT_EQ(door->GetFullLabel(0), "Use gate");
}

// Cycling is index arithmetic on the hotspot alone, so no runtime is needed. Use buttons take the
// first indices and the inventory entries follow them: with three buttons and two entries, 3 and 4
// are the entries.
TEST(HotspotCyclingTest, StepsOverDisabledUseButtonsIntoInventoryEntriesAndWraps) {
    Hotspot hotspot;
    hotspot.useButtons.resize(3);
    hotspot.useButtons[0].isDisabled = true;
    struct Case {
        int from;
        int numInv;
        int next;
        int previous;
    };
    // With button 0 off, the valid stops are 1 and 2, plus 3 and 4 when there are two entries.
    // From 4 the next step runs off the end and wraps past 0 to 1, while the previous one is 3.
    const Case cases[] = {
        {1, 0, 2, 2},                 // no enabled use button before 1: wraps to the last
        {2, 0, 1, 1},                 // past the last: the first enabled one
        {2, 2, 3, 1},                 // into the inventory entries
        {4, 2, 1, 3}, {-1, 0, 1, 2},  // nothing chosen yet
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hotspot.GetNextInteraction(c.from, c.numInv), c.next)
            << c.from << "/" << c.numInv;
        EXPECT_EQ(hotspot.GetPreviousInteraction(c.from, c.numInv), c.previous)
            << c.from << "/" << c.numInv;
    }
}

}  // namespace
