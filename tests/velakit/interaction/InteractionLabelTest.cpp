// Interaction labels: the verb of each kind of button (look, use through its cursor icon,
// unhandled use, a held item between its prefixes), lower-casing, right-to-left languages and
// the buttons that give no label; plus the cursor settings' lookups and how they are read.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/scene/SceneWorld.h"
#include "tests/TestTempDir.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/dialogue/SpeechManager.h"
#include "velakit/input/CursorManager.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/inventory/InvInstance.h"
#include "velakit/inventory/InvItem.h"

namespace {

using Vela::AdvGame;
using Vela::Button;
using Vela::CursorManager;
using Vela::Hotspot;
using Vela::InvInstance;
using Vela::KickStarter;
using Vela::SelectItemMode;

// The one language index the fixture lists as right to left; 0 and 2, also used below, read left
// to right.
constexpr int32_t kRightToLeft = 1;

// A runtime with no resources, so the only managers are the ones the test hands the hub.
class InteractionLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelaTest::RegisterTypesOnce();
        Engine::RuntimeConfig config;
        config.contentRoot = VelaTest::TempRoot() / "vela-no-resources";
        runtime = std::make_unique<Engine::Runtime>(config);
        // No scene is loaded from content here, so an empty one is made and set active by hand.
        runtime->World().SetActiveScene(runtime->World().CreateScene("Labels"));

        // Only ids 0 and 2 exist, which leaves id 7 on the door's second use button without a
        // label to find.
        cursors.cursorIcons = {{0, "Use", -1, false}, {2, "Talk to", -1, false}};
        speech.rightToLeftLanguages = {kRightToLeft};
        // The hub is handed the addresses of fixture members and does not own them. They must be
        // set before a label is asked for, as the verbs, the giving rule and the reading order
        // come from these three.
        KickStarter::SetCursorManager(&cursors);
        KickStarter::SetSettingsManager(&settings);
        KickStarter::SetSpeechManager(&speech);

        door.hotspotName = "Door";
        door.canBeLowerCase = true;
        door.useButtons.resize(2);
        door.useButtons[0].iconID = 0;
        door.useButtons[1].iconID = 7;  // no such icon
        door.unhandledUseButton.iconID = 2;
        door.invButtons.resize(1);
        // Matches the key's id, which makes this the door's button for the key.
        door.invButtons[0].invID = 1;

        key.label = "Key";
        key.id = 1;
        key.canBeLowerCase = true;
        // These two words replace "Use" and "on" only while overrideUseSyntax is set; otherwise
        // they have no effect on the label.
        key.hotspotPrefix1 = {"Put", -1};
        key.hotspotPrefix2 = {"into", -1};
    }
    // The hub's pointers are cleared here because they would otherwise outlive the managers, which
    // are destroyed with the fixture right after this.
    void TearDown() override {
        KickStarter::SetCursorManager(nullptr);
        KickStarter::SetSettingsManager(nullptr);
        KickStarter::SetSpeechManager(nullptr);
        runtime.reset();
    }

    std::unique_ptr<Engine::Runtime> runtime;
    CursorManager cursors;
    Vela::SettingsManager settings;
    Vela::SpeechManager speech;
    Hotspot door;
    Vela::InvItem key;
};

// All cases share one door and one key, and the flags that shape the label are set again on each
// pass, so the rows do not depend on their order.
TEST_F(InteractionLabelTest, VerbAndNameForEachKindOfButton) {
    // Stands for a button of the door in the table; the switch in the loop turns it into the
    // button's address.
    enum class Which : int32_t { Look = 0, Use = 1, MissingIcon = 2, Unhandled = 3, Inventory = 4 };
    struct Case {
        const char* what;
        Which button;
        SelectItemMode mode;
        bool canGive;
        bool overrideUseSyntax;
        bool itemLowerCase;
        bool hotspotLowerCase;
        int32_t language;
        const char* expected;
    };
    constexpr auto kUse = SelectItemMode::Use;
    constexpr auto kGive = SelectItemMode::Give;
    // Giving needs both the item's Give mode and the setting that allows it: with the setting off,
    // the label falls back to "Use key on door". When both hold, it wins over the item's own
    // prefixes. Right to left reverses the order of the parts but not the words, so "Use", "key",
    // "on", "door" becomes "door on key Use".
    const Case cases[] = {
        {"look", Which::Look, kUse, false, false, true, true, 0, "Examine door"},
        {"use through its icon", Which::Use, kUse, false, false, true, true, 0, "Use door"},
        {"unhandled use", Which::Unhandled, kUse, false, false, true, true, 0, "Talk to door"},
        {"held item", Which::Inventory, kUse, false, false, true, true, 0, "Use key on door"},
        {"given item", Which::Inventory, kGive, true, false, true, true, 0, "Give key to door"},
        {"give mode but giving is off", Which::Inventory, kGive, false, false, true, true, 0,
         "Use key on door"},
        {"item's own syntax", Which::Inventory, kUse, false, true, true, true, 0,
         "Put key into door"},
        {"giving beats the item's syntax", Which::Inventory, kGive, true, true, true, true, 0,
         "Give key to door"},
        {"item keeps its case", Which::Inventory, kUse, false, false, false, true, 0,
         "Use Key on door"},
        {"hotspot keeps its case", Which::Use, kUse, false, false, true, false, 0, "Use Door"},
        {"right to left: look", Which::Look, kUse, false, false, true, true, kRightToLeft,
         "door Examine"},
        {"right to left: held item", Which::Inventory, kUse, false, false, true, true, kRightToLeft,
         "door on key Use"},
        {"use button of a missing icon", Which::MissingIcon, kUse, false, false, true, true, 0, ""},
    };
    for (const Case& c : cases) {
        settings.canGiveItems = c.canGive;
        key.overrideUseSyntax = c.overrideUseSyntax;
        key.canBeLowerCase = c.itemLowerCase;
        door.canBeLowerCase = c.hotspotLowerCase;
        // The select mode belongs to this instance rather than to the item, so a Give from one
        // case cannot leak into the next.
        InvInstance held(&key, 1);
        held.SetSelectItemMode(c.mode);

        const Button* button = nullptr;
        switch (c.button) {
            case Which::Look:
                button = &door.lookButton;
                break;
            case Which::Use:
                button = &door.useButtons[0];
                break;
            case Which::MissingIcon:
                button = &door.useButtons[1];
                break;
            case Which::Unhandled:
                button = &door.unhandledUseButton;
                break;
            case Which::Inventory:
                button = &door.invButtons[0];
                break;
        }
        // The held key is passed for every kind of button, which also shows that the look and use
        // labels ignore it: "Examine door", not something about the key.
        EXPECT_EQ(button->GetFullLabel(door, &held, c.language), c.expected) << c.what;
    }
}

// An empty label is the answer for a button that cannot name its verb, even though the door itself
// has a name. Callers get no text rather than a bare "door".
TEST_F(InteractionLabelTest, ButtonsWithoutAVerbGiveNoText) {
    const Button stray;  // in none of the door's lists
    // An instance that exists but holds no item; it must give the same empty label as a null
    // pointer.
    const InvInstance empty;
    EXPECT_EQ(stray.GetFullLabel(door, nullptr, 0), "");
    EXPECT_EQ(door.invButtons[0].GetFullLabel(door, nullptr, 0), "") << "no item held";
    EXPECT_EQ(door.invButtons[0].GetFullLabel(door, &empty, 0), "") << "no item";
    EXPECT_EQ(door.unhandledInvButton.GetFullLabel(door, nullptr, 0), "");

    // Without a button to give a verb, the hotspot's label is its name as written.
    Hotspot lamp;
    lamp.hotspotName = "Lamp";
    lamp.canBeLowerCase = true;
    // Lower-casing applies to a name that follows a verb. Here the name starts the label, so it
    // stays "Lamp" although canBeLowerCase is set.
    EXPECT_EQ(lamp.GetFullLabel(0), "Lamp");
}

// "Examine", "Use" and "on" have built-in defaults, so those labels survive without the manager. A
// use button takes its verb from a cursor icon, which only the manager can supply, so its label is
// empty.
TEST_F(InteractionLabelTest, WithoutACursorManagerTheDefaultWordsAreUsed) {
    KickStarter::SetCursorManager(nullptr);
    InvInstance held(&key, 1);
    EXPECT_EQ(door.lookButton.GetFullLabel(door, nullptr, 0), "Examine door");
    EXPECT_EQ(door.invButtons[0].GetFullLabel(door, &held, 0), "Use key on door");
    EXPECT_EQ(door.useButtons[0].GetFullLabel(door, nullptr, 0), "") << "no icons to name it";
}

// The space goes between two parts only when both have text, so an empty part leaves no stray
// space at either end in either reading order.
TEST_F(InteractionLabelTest, CombineLanguageStringFollowsReadingOrder) {
    struct Case {
        const char* a;
        const char* b;
        int32_t language;
        bool insertSpace;
        const char* expected;
    };
    const Case cases[] = {
        {"Use", "door", 0, true, "Use door"},
        {"Use", "door", 0, false, "Usedoor"},
        {"", "door", 0, true, "door"},
        {"Use", "", 0, true, "Use"},
        {"Use", "door", kRightToLeft, true, "door Use"},
        {"Use", "door", kRightToLeft, false, "doorUse"},
        {"", "door", kRightToLeft, true, "door"},
        {"Use", "door", 2, true, "Use door"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdvGame::CombineLanguageString(c.a, c.b, c.language, c.insertSpace), c.expected)
            << c.a << "|" << c.b << " in " << c.language;
    }
    // Comes after the loop because the right-to-left rows need the speech manager's language list.
    // Without it, the same language index reads left to right.
    KickStarter::SetSpeechManager(nullptr);
    EXPECT_EQ(AdvGame::CombineLanguageString("Use", "door", kRightToLeft), "Use door")
        << "no speech manager: left to right";
}

TEST(CursorManagerTest, LookupsByID) {
    CursorManager cursors;
    // The ids have a gap on purpose: 1 is a valid position in the list but no icon's id, so a
    // lookup by position would wrongly find "Talk to" there.
    cursors.cursorIcons = {{0, "Use", -1, false}, {3, "Talk to", -1, true}};
    Vela::ActionListAsset unhandled;
    // The manager stores only the address of the local list, and the lookup must hand back that
    // same pointer.
    cursors.unhandledCursorInteractions = {{3, &unhandled}};

    ASSERT_NE(cursors.GetCursorIconFromID(3), nullptr);
    EXPECT_EQ(cursors.GetCursorIconFromID(3)->label, "Talk to");
    EXPECT_EQ(cursors.GetCursorIconFromID(1), nullptr);
    EXPECT_EQ(cursors.GetCursorIconFromID(-1), nullptr);
    EXPECT_EQ(cursors.GetLabelFromID(0, 0), "Use");
    EXPECT_EQ(cursors.GetLabelFromID(1, 0), "");
    EXPECT_EQ(cursors.GetUnhandledInteraction(3), &unhandled);
    EXPECT_EQ(cursors.GetUnhandledInteraction(0), nullptr);

    struct Case {
        Vela::LookUseCursorAction action;
        bool examines;
    };
    // A right click cannot both examine and step through the modes, so the cycling mode is the one
    // of the three that answers false.
    const Case cases[] = {
        {Vela::LookUseCursorAction::DisplayBothSideBySide, true},
        {Vela::LookUseCursorAction::DisplayUseIcon, true},
        {Vela::LookUseCursorAction::RightClickCyclesModes, false},
    };
    for (const Case& c : cases) {
        cursors.lookUseCursorAction = c.action;
        EXPECT_EQ(cursors.RightClickExamines(), c.examines) << static_cast<int>(c.action);
    }
}

TEST(CursorManagerTest, ReadsItsSettings) {
    VelaTest::RegisterTypesOnce();
    Engine::RuntimeConfig config = VelaTest::ContentConfig("interaction");
    // Must be alive while the settings are read: the action list in the JSON is an asset
    // reference, resolved against this content.
    Engine::Runtime runtime(config);

    const nlohmann::json node = nlohmann::json::parse(R"({
        "type": "CursorManager",
        "cursorIcons": [{"id": 4, "label": "Smell", "lineID": 12, "dontCycle": true}],
        "lookCursorLabel": {"label": "Inspect", "lineID": -1},
        "hotspotPrefix3": {"label": "Hand", "lineID": 3},
        "allowUnhandledIcons": true,
        "passUnhandledHotspotAsParameter": true,
        "unhandledCursorInteractions": [
            {"iconID": 4, "actionList": {"asset": "ActionLists/Unhandled"}}],
        "lookUseCursorAction": 2
    })");
    CursorManager cursors;
    Engine::ContentReport report;
    EXPECT_TRUE(Engine::JsonFieldReader::ReadObject(node, cursors, "CursorManager.json",
                                                    "CursorManager", report, {"type"}))
        << report.ToString();

    // The icon sits at position 0 with id 4, so finding it proves the id was read from the JSON.
    const Vela::CursorIcon* smell = cursors.GetCursorIconFromID(4);
    ASSERT_NE(smell, nullptr);
    EXPECT_EQ(smell->lineID, 12);
    EXPECT_TRUE(smell->dontCycle);
    EXPECT_EQ(cursors.lookCursorLabel.label, "Inspect");
    EXPECT_EQ(cursors.hotspotPrefix3.label, "Hand");
    EXPECT_EQ(cursors.hotspotPrefix4.label, "to") << "unread fields keep their defaults";
    EXPECT_TRUE(cursors.allowUnhandledIcons && cursors.passUnhandledHotspotAsParameter);
    EXPECT_NE(cursors.GetUnhandledInteraction(4), nullptr);
    // The 2 in the JSON has to arrive as a mode in which a right click does not examine, which of
    // the three modes tested above is only RightClickCyclesModes.
    EXPECT_FALSE(cursors.RightClickExamines());
}

}  // namespace
