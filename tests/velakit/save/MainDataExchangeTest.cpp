// The main record filled from the running game and given back to it.

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "tests/velakit/save/SaveFixture.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/effects/ArrowPrompt.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/save/MainDataExchange.h"
#include "velakit/scenes/SceneChanger.h"

namespace {

using namespace Vela;

class MainDataExchangeTest : public VelaTest::SaveFixture {};

// A round trip for the locks: SaveMainData turns the handler's state into flags, the state is
// changed, and LoadMainData must bring the saved state back. The setters take true as on while the
// record holds the reverse, so SetCursorSystem(false) is saved as cursorIsOff = true.
TEST_F(MainDataExchangeTest, TheEightSavedLocksComeBackAndTheDraggablesLockStays) {
    StateHandler& handler = *Handler();
    handler.SetCursorSystem(false);
    handler.SetMenuSystem(false);
    handler.SetTriggerSystem(false);
    handler.SetPlayerSystem(false);
    handler.SetDraggableSystem(false);
    const MainData saved = handler.SaveMainData(MainData());
    EXPECT_TRUE(saved.cursorIsOff && saved.menuIsOff && saved.triggerIsOff && saved.playerIsOff);
    EXPECT_FALSE(saved.inputIsOff || saved.interactionIsOff || saved.movementIsOff ||
                 saved.cameraIsOff);

    // The four locks that were saved off are switched on, and input, saved on, is switched off. A
    // load that did nothing, or moved flags in one direction only, would fail below.
    handler.SetCursorSystem(true);
    handler.SetMenuSystem(true);
    handler.SetTriggerSystem(true);
    handler.SetPlayerSystem(true);
    handler.SetInputSystem(false);
    // Off when the record was made and on now: if the record carried this lock, the load would
    // turn it off again.
    handler.SetDraggableSystem(true);
    // Checked before the load, so that finding the object afterwards shows the load made it.
    ASSERT_EQ(Object("_Music"), nullptr);
    handler.LoadMainData(saved);
    EXPECT_NE(Object("_Music"), nullptr) << "a load makes the soundtrack players";
    EXPECT_NE(Object("_Ambience"), nullptr);
    EXPECT_TRUE(handler.CursorIsOff());
    EXPECT_TRUE(handler.MenuIsOff());
    EXPECT_TRUE(handler.TriggerIsOff());
    EXPECT_TRUE(handler.PlayerIsOff());
    EXPECT_FALSE(handler.InputIsOff());
    EXPECT_FALSE(handler.DraggablesIsOff()) << "not saved, so left as it was";
}

// The state is set, gathered and then overwritten before Restore, so a check on a restored value
// cannot pass on a leftover.
TEST_F(MainDataExchangeTest, TheGameWideStateRoundTrips) {
    RuntimeInventory& inventory = *KickStarter::runtimeInventory();
    PlayerInput& input = *KickStarter::playerInput();
    SettingsManager& settings = *KickStarter::settingsManager();
    inventory.SelectItemByID(1, SelectItemMode::Give, false);
    ASSERT_TRUE(inventory.IsItemSelected());
    input.SetTimeScale(0.5f);
    input.activeArrows = Object("Arrows")->GetComponent<ArrowPrompt>();
    input.canKeyboardControlMenusDuringGameplay = true;
    settings.movementMethod = MovementMethod::Direct;
    Global(0).SetIntegerValue(40);
    Global(2).SetFloatValue(0.25f);
    // The token text holds the character that separates entries, so it has to be escaped in the
    // record, as 3:a*PIPE*b, and turned back by Restore.
    Runtime().SetCustomToken(3, "a|b");
    Handler()->SetMovementSystem(false);
    SceneChanger* changer = KickStarter::sceneChanger();
    ASSERT_NE(changer, nullptr);
    changer->previousGlobalSceneIndex = 3;

    const MainData saved = MainDataExchange::Gather(MainData());
    EXPECT_EQ(saved.previousSceneIndex, 3);
    EXPECT_EQ(saved.selectedInventoryID, 1);
    EXPECT_TRUE(saved.isGivingItem);
    EXPECT_EQ(saved.timeScale, 0.5f);
    // The record holds a number in place of the pointer, and Restore has to find the same
    // component again from it.
    EXPECT_EQ(saved.activeArrows, 610);
    EXPECT_TRUE(saved.canKeyboardControlMenusDuringGameplay);
    EXPECT_EQ(saved.movementMethod, 2);
    EXPECT_TRUE(saved.movementIsOff);
    EXPECT_EQ(saved.customTokenData, "3:a*PIPE*b");
    // Searching from position 0 and expecting 0 tests how the text begins. The entries run 0, 1,
    // 3: the variable 2 changed above has none, so its 0.25 cannot return.
    EXPECT_EQ(saved.runtimeVariablesData.rfind("0:40|1:Ada:-1|3::|", 0), 0u)
        << saved.runtimeVariablesData;

    inventory.SetNull();
    input.SetTimeScale(1);
    input.activeArrows = {};
    input.canKeyboardControlMenusDuringGameplay = false;
    settings.movementMethod = MovementMethod::None;
    Global(0).SetIntegerValue(0);
    // Differs from the 0.25 held when the record was made, so 0.75 surviving Restore shows that
    // this value is left alone.
    Global(2).SetFloatValue(0.75f);
    Runtime().ClearCustomTokens();
    Handler()->SetMovementSystem(true);
    changer->previousGlobalSceneIndex = -1;

    MainDataExchange::Restore(saved);
    EXPECT_EQ(changer->previousGlobalSceneIndex, 3) << "the scene a previous-scene switch goes to";
    EXPECT_EQ(inventory.SavedSelectedID(), 1);
    EXPECT_TRUE(inventory.SavedIsGiving());
    EXPECT_EQ(input.timeScale, 0.5f);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
    EXPECT_EQ(input.activeArrows.Get(), Object("Arrows")->GetComponent<ArrowPrompt>());
    EXPECT_TRUE(input.canKeyboardControlMenusDuringGameplay);
    EXPECT_EQ(settings.movementMethod, MovementMethod::Direct);
    EXPECT_EQ(Global(0).val, 40);
    EXPECT_EQ(Global(2).floatVal, 0.75f) << "options-linked values never come from a save";
    ASSERT_EQ(Runtime().customTokens.size(), 1u);
    EXPECT_EQ(Runtime().customTokens[0].replacementText, "a|b");
    EXPECT_TRUE(Handler()->MovementIsOff());
    settings.movementMethod = MovementMethod::None;
}

// Two values that need handling of their own: -1 clears the selection made here, and 42, which is
// no movement method, leaves the current one in place. FirstPerson is set first so that falling
// back to None could not pass for keeping it.
TEST_F(MainDataExchangeTest, NothingSelectedAndAnUnknownMovementMethod) {
    MainData data;
    data.movementMethod = 42;
    data.selectedInventoryID = -1;
    KickStarter::runtimeInventory()->SelectItemByID(0, SelectItemMode::Use, false);
    KickStarter::settingsManager()->movementMethod = MovementMethod::FirstPerson;
    MainDataExchange::Restore(data, false);
    EXPECT_FALSE(KickStarter::runtimeInventory()->IsItemSelected());
    EXPECT_EQ(KickStarter::settingsManager()->movementMethod, MovementMethod::FirstPerson);
    KickStarter::settingsManager()->movementMethod = MovementMethod::None;
}

}  // namespace
