// The school game's own menus, drawn offscreen on a phone-sized landscape screen and compared
// with their reference pictures in tests/data/velakit/menus/: the in-game bar, the pause menu
// it opens and the save, load and options menus behind it, the inventory, the loading screen,
// and the hotspot label.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "tests/engine/ui/UiPixelFixture.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/scenes/SceneChanger.h"

namespace {

using Vela::KickStarter;
using Vela::PlayerMenus;

// Runs the game's real content offscreen, brings each menu up and compares the rendered frame with
// a stored picture. SetUp swaps the base fixture's runtime for one that reads the game's content,
// and Start then opens the 960 by 540 surface and loads the stage, so each test calls Start before
// touching a menu and skips where there is no GL context. From there a test clicks elements or
// sets state directly, ticks so that the menus catch up, checks their flags and the game state,
// and only then renders.
class GameMenusPixelTest : public EngineTest::UiPixelFixture {
protected:
    void SetUp() override {
        UiPixelFixture::SetUp();
        Vela::RegisterTypesOnce();
        // The game's content, under a stage of its own: only the menus are drawn.
        Engine::RuntimeConfig config = VelaTest::ContentConfig("menus/game", {});
        // The stage comes from the test's own folder, and the game's content is added as a second
        // root.
        config.extraContentRoots.push_back(VELA_TEST_CONTENT_DIR);
        // A fixed step moves fades on by the same amount each frame, so a given number of ticks
        // leads to the same picture on every machine.
        config.fixedFrameSeconds = kFrame;
        // Destroys the old runtime first. Assigning the new one alone would construct it while the
        // old one was still alive.
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>(config);
    }

    // False means only that there is no offscreen surface. A stage that fails to load is reported
    // as a test failure here, and the result is still true.
    bool Start() {
        if (!StartOffscreen(960, 540)) {
            return false;
        }
        EXPECT_TRUE(runtime->Scenes().Load("Stage"));
        Tick(4);
        return true;
    }

    static std::filesystem::path Folder() { return VelaTest::DataRoot("menus"); }

    /// Taps an element and lets the crossfade finish.
    void Click(std::string_view menu, std::string_view element) {
        KickStarter::playerMenus()->SimulateClick(menu, element);
        Tick(20);
    }
    // An unknown menu name reads as off instead of failing.
    static bool IsOn(const char* menu) {
        const Vela::Menu* found = PlayerMenus::GetMenuWithName(menu);
        return found != nullptr && found->IsOn();
    }
};

TEST_F(GameMenusPixelTest, TheInGameBarOpensThePauseMenu) {
    if (!Start()) {
        GTEST_SKIP() << "no offscreen GL context here";
    }
    Vela::Menu* inGame = PlayerMenus::GetMenuWithName("InGame");
    Vela::Menu* pause = PlayerMenus::GetMenuWithName("Pause");
    ASSERT_TRUE(inGame != nullptr && pause != nullptr);
    EXPECT_TRUE(inGame->IsOn());
    ExpectMatchesReference(Render(), "InGameMenu", Folder());

    // Clicks without the helper's twenty frames: four are enough for the pause menu to be on and
    // the bar to be disabled.
    KickStarter::playerMenus()->SimulateClick("InGame", "PauseButton");
    Tick(4);
    EXPECT_TRUE(pause->IsOn());
    EXPECT_FALSE(inGame->IsEnabled());
    EXPECT_EQ(KickStarter::stateHandler()->gameState(), Vela::GameState::Paused);
    ExpectMatchesReference(Render(), "PauseMenu", Folder());

    KickStarter::playerMenus()->SimulateClick("Pause", "Resume");
    Tick(4);
    EXPECT_FALSE(pause->IsEnabled());
    EXPECT_TRUE(inGame->IsOn()) << "back with the game";
}

TEST_F(GameMenusPixelTest, TheHotspotLabelNamesTheSelectedHotspot) {
    if (!Start()) {
        GTEST_SKIP() << "no offscreen GL context here";
    }
    Engine::SceneObject* board = World().FindObject("Blackboard");
    ASSERT_NE(board, nullptr);
    // Selects the hotspot directly, with no pointer involved, so the label follows the active
    // hotspot alone.
    KickStarter::playerInteraction()->SetActiveHotspot(board->GetComponent<Vela::Hotspot>());
    Tick(4);
    Vela::Menu* label = PlayerMenus::GetMenuWithName("Hotspot");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->IsOn());
    ExpectMatchesReference(Render(), "HotspotLabelMenu", Folder());
}

TEST_F(GameMenusPixelTest, ThePauseMenuLeadsToSavingLoadingAndOptionsAndBack) {
    if (!Start()) {
        GTEST_SKIP() << "no offscreen GL context here";
    }
    Click("InGame", "PauseButton");
    struct Case {
        const char* button;
        const char* menu;
    };
    const Case cases[] = {
        {"SaveButton", "SaveGame"}, {"LoadButton", "LoadGame"}, {"OptionsButton", "Options"}};
    // Each round starts and ends on the pause menu, since Back returns there. That is why the
    // cases can share one run, and why the game must still be paused after the last.
    for (const Case& c : cases) {
        Click("Pause", c.button);
        EXPECT_TRUE(IsOn(c.menu)) << c.menu;
        EXPECT_FALSE(IsOn("Pause")) << c.menu;
        ExpectMatchesReference(Render(), std::string(c.menu) + "Menu", Folder());
        Click(c.menu, "Back");
        EXPECT_TRUE(IsOn("Pause")) << "back from " << c.menu;
        EXPECT_FALSE(IsOn(c.menu));
    }
    EXPECT_EQ(KickStarter::stateHandler()->gameState(), Vela::GameState::Paused);
}

TEST_F(GameMenusPixelTest, TheInventoryShowsTheHeldItems) {
    if (!Start()) {
        GTEST_SKIP() << "no offscreen GL context here";
    }
    // Added before the menu opens, so that the picture has an item in it. The id belongs to the
    // game's own items.
    KickStarter::runtimeInventory()->Add(1);
    Click("InGame", "InventoryButton");
    EXPECT_TRUE(IsOn("Inventory"));
    EXPECT_EQ(KickStarter::stateHandler()->gameState(), Vela::GameState::Paused);
    ExpectMatchesReference(Render(), "InventoryMenu", Folder());
    Click("Inventory", "Close");
    EXPECT_FALSE(IsOn("Inventory"));
    EXPECT_TRUE(IsOn("InGame"));
}

TEST_F(GameMenusPixelTest, TheLoadingScreenShowsWhileASceneLoads) {
    if (!Start()) {
        GTEST_SKIP() << "no offscreen GL context here";
    }
    Vela::SceneChanger* changer = KickStarter::sceneChanger();
    ASSERT_NE(changer, nullptr);
    // No scene is really loading. Setting the flag and the progress by hand holds the screen at
    // 0.6, so the picture does not depend on how fast a load runs.
    changer->isLoading = true;
    changer->loadingProgress = 0.6f;
    Tick(4);
    EXPECT_TRUE(IsOn("Loading"));
    ExpectMatchesReference(Render(), "LoadingMenu", Folder());
    changer->isLoading = false;
    Tick(4);
    EXPECT_FALSE(IsOn("Loading"));
}

}  // namespace
