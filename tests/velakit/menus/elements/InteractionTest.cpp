// The interaction menu's icons: one slot per use interaction the hotspot or item has on, and a
// tap that runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "tests/velakit/menus/elements/ElementFixture.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/menus/elements/MenuInteraction.h"

namespace {

using Vela::MouseState;
using Icons = std::vector<int32_t>;

class InteractionTest : public VelaTest::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        // Items offer their interactions by icon only with multiple interactions.
        Settings().inventoryInteractions = Vela::InventoryInteractions::Multiple;
        door = World().CreateObject("Door")->AddComponent<Vela::Hotspot>();
        door->hotspotName = "Door";
        door->interactionSource = Vela::InteractionSource::AssetFile;
        for (int32_t icon : {1, 3, 4, 1}) {
            Vela::Button button;
            button.iconID = icon;
            button.isDisabled = icon == 3;
            // Icon 4 runs a list of its own, so a tap shows which interaction ran.
            button.assetFile = Engine::Assets().Load<Vela::ActionListAsset>(
                icon == 4 ? "ActionLists/Unhandled" : "ActionLists/Combined");
            door->useButtons.push_back(button);
        }
        icons = Add<Vela::MenuInteraction>("Icons");
        for (int32_t i = 0; i < 3; ++i) {
            MakeButton(30 + i, 20.0f + 120.0f * static_cast<float>(i), 120.0f, 100.0f, 60.0f);
            icons->uiSlots.emplace_back();
            icons->uiSlots.back().uiButtonID = 30 + i;
        }
        icons->LinkUi(*menu, Canvas(), true);
    }
    Icons Open(Vela::Hotspot* hotspot, const Vela::InvInstancePtr& item = nullptr) {
        menu->SetHotspot(hotspot, item);
        icons->OnMenuTurnOn(*menu);
        return icons->IconIDs();
    }
    int32_t SlotsShown() const {
        int32_t shown = 0;
        for (const std::string& text : Shown(*icons)) {
            shown += text != "(hidden)" ? 1 : 0;
        }
        return shown;
    }

    Vela::Hotspot* door = nullptr;
    Vela::MenuInteraction* icons = nullptr;
};

TEST_F(InteractionTest, EachEnabledUseInteractionGetsOneSlot) {
    EXPECT_EQ(Open(door), (Icons{1, 4})) << "the disabled one left out, the repeated icon once";
    EXPECT_EQ(icons->numSlots, 2);
    EXPECT_EQ(SlotsShown(), 2);

    door->useButtons[0].isDisabled = true;  // switched off while the menu is open
    icons->PreDisplay(0, 0, true);
    EXPECT_EQ(icons->IconIDs(), (Icons{4, 1})) << "the second button on icon 1 is still on";
    door->useButtons[3].isDisabled = true;
    icons->PreDisplay(0, 0, true);
    EXPECT_EQ(icons->IconIDs(), Icons{4});
    EXPECT_EQ(SlotsShown(), 1);

    // The Lamp's interaction on icon 1 is off on start.
    EXPECT_EQ(Open(nullptr, Make(7)), Icons{2});
    EXPECT_EQ(Open(nullptr, nullptr), Icons{});
    EXPECT_EQ(SlotsShown(), 0);
}

TEST_F(InteractionTest, AFixedIconShowsOnlyWhileTheTargetOffersIt) {
    icons->fixedIcon = true;
    icons->iconID = 4;
    EXPECT_EQ(Open(door), Icons{4});
    icons->iconID = 3;
    EXPECT_EQ(Open(door), Icons{});
    EXPECT_FALSE(icons->ProcessClick(*menu, 0, MouseState::SingleClick));
}

TEST_F(InteractionTest, ATapRunsTheInteractionOfItsSlot) {
    Open(nullptr, Make(7));
    EXPECT_TRUE(icons->ProcessClick(*menu, 0, MouseState::SingleClick));
    EXPECT_EQ(lists, std::vector<std::string>{"Combined"});

    Tick(5);  // until the item's list is over and the game is back in gameplay
    lists.clear();
    Open(door);
    EXPECT_FALSE(icons->ProcessClick(*menu, 2, MouseState::SingleClick));
    EXPECT_TRUE(icons->ProcessClick(*menu, 1, MouseState::SingleClick));
    Tick(2);
    EXPECT_EQ(lists, std::vector<std::string>{"Unhandled"});
}

}  // namespace
