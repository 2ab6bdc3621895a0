// The lists that hold variables: the live globals and their start-up copy, local and component
// variables from scene content, presets, custom tokens, and the links to game code and options.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "tests/velakit/variables/VariablesFixture.h"
#include "velakit/variables/OptionsVariableLink.h"
#include "velakit/variables/Variables.h"
#include "velakit/variables/VariablesManager.h"

namespace {

using Vela::GlobalVariables;
using Vela::GVar;
using Vela::VariableLocation;
using Vela::VariableType;
using Vela::VarLink;

// The options as globals see them: linked text to hand out, and a count of saves.
class FakeOptions : public Vela::OptionsVariableLink {
public:
    // Null means there is no options record, while an empty string is a record with nothing
    // linked; OptionsLinkedGlobals tries both before it sets real text.
    std::optional<std::string> linked;
    // Compared before and after a step, this shows whether that step reached the options.
    int saves = 0;
    std::optional<std::string> LinkedVariables() const override { return linked; }
    void SavePrefs() override { ++saves; }
};

// Turns link traffic into text that can be compared: both event handlers append to linkCalls, so a
// test checks which links fired, in which direction and in what order.
class VariableListsTest : public VelaTest::VariablesFixture {
protected:
    // The base SetUp loads the scene and ticks once before the handlers are added, so links
    // exchanged at start-up are not in linkCalls. The fake options become active after that too.
    void SetUp() override {
        VariablesFixture::SetUp();
        uploads = Vela::EventManager::OnUploadVariable.Add(
            [this](GVar* v, Vela::Variables* c) { linkCalls.push_back("up " + v->label + On(c)); });
        downloads = Vela::EventManager::OnDownloadVariable.Add([this](GVar* v, Vela::Variables* c) {
            linkCalls.push_back("down " + v->label + On(c));
        });
        Vela::OptionsVariableLink::SetActive(&options);
    }
    // Clears the static hooks, which outlive a single test: the active options pointer refers to a
    // member of this fixture, and assignVariables can hold a lambda that captured a local of the
    // test body. Left in place, both would dangle.
    void TearDown() override {
        Vela::OptionsVariableLink::SetActive(nullptr);
        Vela::RuntimeVariables::assignVariables = nullptr;
        VariablesFixture::TearDown();
    }
    // A component's variable gets its owner's name, as in "down Lock on Chest"; a global arrives
    // with a null component and gives just "down Door".
    static std::string On(Vela::Variables* c) {
        return c != nullptr ? " on " + c->Owner().name : "";
    }
    // Dereferences both lookups unchecked, so the loaded scene must hold an object named Chest
    // with a Variables component.
    Vela::Variables& Chest() {
        return *World().FindObject("Chest")->GetComponent<Vela::Variables>();
    }

    FakeOptions options;
    Vela::EventSubscription uploads;
    Vela::EventSubscription downloads;
    std::vector<std::string> linkCalls;
};

TEST_F(VariableListsTest, GlobalsStartAsACopyOfTheAuthoredList) {
    Vela::VariablesManager* manager = Vela::KickStarter::variablesManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(Runtime().globalVars.size(), manager->vars.size());
    GVar& live = Global(0);
    EXPECT_EQ(live.val, 12);
    // The two have the same ID but are separate objects, and IsGlobalVariable is true for the live
    // one, not for the authored one.
    EXPECT_NE(&live, manager->GetVariable(0));
    EXPECT_TRUE(live.IsGlobalVariable());
    EXPECT_FALSE(manager->GetVariable(0)->IsGlobalVariable());

    live.SetIntegerValue(99);
    EXPECT_EQ(manager->GetVariable(0)->val, 12);
    Runtime().TransferFromManager();
    // Looks the variable up again instead of reading live, so the check does not depend on the
    // transfer keeping the old element in place.
    EXPECT_EQ(Global(0).val, 12);
}

TEST_F(VariableListsTest, GlobalLookupsAndTheirMissingWarning) {
    EXPECT_EQ(GlobalVariables::GetVariable("Name")->id, 1);
    // Labels match by exact case.
    EXPECT_EQ(GlobalVariables::GetVariable("name"), nullptr);
    EXPECT_EQ(GlobalVariables::GetIntegerValue(0), 12);
    EXPECT_EQ(GlobalVariables::GetPopupValue(2), "Cross");
    EXPECT_EQ(GlobalVariables::GetStringValue(1), "Ada");

    Engine::LogCapture log;
    // Six typed getters on an unknown ID each return the zero or empty value of their type and log
    // one warning, hence the count of 6.
    EXPECT_EQ(GlobalVariables::GetIntegerValue(50), 0);
    EXPECT_FALSE(GlobalVariables::GetBooleanValue(50));
    EXPECT_EQ(GlobalVariables::GetStringValue(50), "");
    EXPECT_EQ(GlobalVariables::GetFloatValue(50), 0.0f);
    EXPECT_EQ(GlobalVariables::GetVector3Value(50), Engine::Vector3());
    EXPECT_EQ(GlobalVariables::GetPopupValue(50), "");
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 6u);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "Variable with ID=50 not found!"));
    EXPECT_EQ(GlobalVariables::GetVariable(50), nullptr);  // plain lookups stay silent
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 6u);
}

TEST_F(VariableListsTest, LinksToGameCode) {
    // Synchronised reads download first; synchronised writes upload after.
    GlobalVariables::GetBooleanValue(6, true);
    GlobalVariables::SetBooleanValue(6, false, true);
    // The last argument asks for the exchange. With false this write leaves no entry, so three
    // calls give two entries.
    GlobalVariables::SetBooleanValue(6, true, false);
    EXPECT_EQ(linkCalls, (std::vector<std::string>{"down Door", "up Door"}));
    linkCalls.clear();

    // Local variables never exchange values with their links.
    GVar local = Global(6);
    local.Upload(VariableLocation::Local);
    local.Download(VariableLocation::Local);
    // The add-on link has nothing on the other side.
    GVar addOn = Make(VariableType::Integer);
    addOn.link = VarLink::PlaymakerVariable;
    addOn.pmVar = "Other";
    addOn.Upload();
    addOn.Download();
    EXPECT_TRUE(linkCalls.empty());

    // At start-up, each global linked to game code downloads or uploads as it asks.
    Runtime().LinkAllValues();
    EXPECT_EQ(linkCalls, (std::vector<std::string>{"down Door", "up Bell"}));
    // Start-up linking does not save the options, although global 4 is linked to them.
    EXPECT_EQ(options.saves, 0);
}

TEST_F(VariableListsTest, OptionsLinkedGlobals) {
    GVar& volume = Global(4);
    volume.Download();
    EXPECT_EQ(options.saves, 0);
    volume.Upload();
    EXPECT_EQ(options.saves, 1);
    // No sync argument is passed, yet the options-linked variable still saves once, taking the
    // count from 1 to 2.
    GlobalVariables::SetFloatValue(4, 0.75f);
    EXPECT_EQ(options.saves, 2);

    std::vector<std::pair<std::string, bool>> restores;
    Vela::RuntimeVariables::assignVariables = [&restores](const std::string& text,
                                                          bool fromOptions) {
        restores.emplace_back(text, fromOptions);
    };
    Runtime().AssignOptionsLinkedVariables();  // no options record
    options.linked = "";
    Runtime().AssignOptionsLinkedVariables();  // nothing linked
    options.linked = "4:...";
    Runtime().OnInitPersistentEngine();
    // Three attempts give one restore: null and empty text never reach the handler, and the third
    // arrives through OnInitPersistentEngine.
    EXPECT_EQ(restores, (std::vector<std::pair<std::string, bool>>{{"4:...", true}}));

    // A preset may leave options-linked globals alone; every assigned global is uploaded.
    Runtime().AssignFromPreset(0, true);
    EXPECT_EQ(Global(0).val, 3);
    EXPECT_EQ(Global(3).floatVal, 9.0f);
    EXPECT_EQ(volume.floatVal, 0.75f);
    // With true, volume keeps 0.75 and the count stays at 2; with false it takes 1.0 from the
    // preset and its upload makes 3.
    EXPECT_EQ(options.saves, 2);
    Runtime().AssignFromPreset(0, false);
    EXPECT_EQ(volume.floatVal, 1.0f);
    EXPECT_EQ(options.saves, 3);
}

TEST_F(VariableListsTest, LocalVariablesFromTheScene) {
    EXPECT_EQ(Vela::LocalVariables::GetIntegerValue(0), 4);
    EXPECT_EQ(Vela::LocalVariables::GetVariable("Hint")->textVal, "Look up");
    EXPECT_EQ(Local(0).backupVal, 4);  // backed up at scene start

    Vela::LocalVariables::SetIntegerValue(0, 9);
    Vela::LocalVariables::BackupAllValues();
    EXPECT_EQ(Local(0).backupVal, 9);
    Vela::KickStarter::localVariables()->AssignFromPreset(2);
    EXPECT_EQ(Local(0).val, 0);
    // One change is the write of 9 and the other is the preset's return to 0. Counting began after
    // the fixture's first tick, and the backup adds nothing.
    EXPECT_EQ(changeCount["Steps"], 2);

    Engine::LogCapture log;
    EXPECT_EQ(Vela::LocalVariables::GetStringValue(8), "");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "Variable with ID=8 not found!"));
}

TEST_F(VariableListsTest, ComponentVariables) {
    Vela::Variables& chest = Chest();
    GVar* owner = chest.GetVariable(2);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GameObjectValue(), &chest.Owner());

    // Each lookup downloads what it finds.
    EXPECT_NE(chest.GetVariable("Coins", VariableType::Integer), nullptr);
    EXPECT_EQ(chest.GetVariable("Coins", VariableType::Float), nullptr);
    EXPECT_EQ(chest.GetVariable(1, VariableType::Boolean)->label, "Lock");
    // Of the lookups above, only the one that finds the linked Lock leaves an entry.
    EXPECT_EQ(linkCalls, (std::vector<std::string>{"down Lock on Chest"}));
}

TEST_F(VariableListsTest, ComponentVariablesLinkOnTheirFirstFrame) {
    for (bool loadedFromSave : {false, true}) {
        linkCalls.clear();
        Engine::SceneObject* box = World().CreateObject("Box");
        auto* variables = box->AddComponent<Vela::Variables>();
        // Has to be set before the Tick below, since that first frame is when the links are
        // exchanged or skipped.
        variables->SetLoadedSaveData(loadedFromSave);
        GVar lid = Make(VariableType::Boolean);
        lid.label = "Lid";
        lid.link = VarLink::CustomScript;
        variables->vars = {lid, lid};
        variables->vars[1].label = "Latch";
        variables->vars[1].updateLinkOnStart = true;
        Tick();
        std::vector<std::string> expected;
        if (!loadedFromSave) {
            // Lid lacks updateLinkOnStart and uploads its value; Latch has it and downloads
            // instead. After loaded save data neither happens, so restored values are not
            // exchanged.
            expected = {"up Lid on Box", "down Latch on Box"};
        }
        EXPECT_EQ(linkCalls, expected);
    }
}

TEST_F(VariableListsTest, CustomTokens) {
    Vela::RuntimeVariables& runtime = Runtime();
    runtime.SetCustomToken(1, "one");
    runtime.SetCustomToken(2, "a|b:c");
    runtime.SetCustomToken(1, "uno");
    ASSERT_EQ(runtime.customTokens.size(), 2u);
    // Setting an ID again drops the old entry and appends the new one: after IDs 1, 2, 1 the order
    // is 2, 1, as the saved text below also shows.
    EXPECT_EQ(runtime.customTokens.back().replacementText, "uno");
    EXPECT_EQ(runtime.ConvertCustomTokens("[token:1] [token:2] [token:1] [token:3]"),
              "uno a|b:c uno [token:3]");

    std::string saved = runtime.GetCustomTokensAsString();
    // A pipe separates entries and a colon separates ID from text, so both are replaced inside the
    // text; otherwise "a|b:c" would be split on reload.
    EXPECT_EQ(saved, "2:a*PIPE*b*COLON*c|1:uno");
    runtime.AssignCustomTokensFromString("");
    // Empty text leaves the current tokens alone instead of clearing them.
    EXPECT_EQ(runtime.customTokens.size(), 2u);
    runtime.AssignCustomTokensFromString("x:bad|" + saved + "|5");
    ASSERT_EQ(runtime.customTokens.size(), 3u);
    // The four pieces give three tokens that replace the old list: "x" is not a number and becomes
    // ID 0, and "5" has no colon and is dropped.
    EXPECT_EQ(runtime.customTokens[0].ID, 0);
    EXPECT_EQ(runtime.customTokens[1].replacementText, "a|b:c");
    EXPECT_EQ(runtime.customTokens[2].ID, 1);
}

}  // namespace
