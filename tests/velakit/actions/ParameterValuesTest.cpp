// Parameter values that name objects and items: new IDs, object save texts, what the set action
// sends, and item labels, lookups and checks.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "tests/velakit/actions/ParameterFixture.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionParameter.h"
#include "velakit/actions/catalogue/ActionParamCheck.h"
#include "velakit/actions/catalogue/ActionParamSet.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/GlobalVariables.h"

namespace {

using Vela::ActionParameter;
using Vela::ActionParamSet;
using Vela::GameObjectParameterReferences;
using Vela::ParameterType;
using VelaTest::Strings;

using VelaTest::Typed;

class ParameterValuesTest : public VelaTest::ParameterFixture {
protected:
    void SetUp() override {
        ParameterFixture::SetUp();
        // The constant IDs 12 and 31 come back below as save texts and as sent numbers, so a
        // result shows which of the two objects it belongs to.
        door = WithConstantID("Door", 12);
        lamp = WithConstantID("Lamp", 31);
    }
    /// The object a scene-object field bound to parameter `id` resolves to.
    static Engine::SceneObject* Resolved(Vela::ParameterList& parameters, int32_t id) {
        // No authored object is passed, so a result that is not null can only come from the
        // parameter.
        return Vela::Action::AssignFile(&parameters, id, 0,
                                        static_cast<Engine::SceneObject*>(nullptr));
    }
    /// Gives the inventory a Torch (ID 4, shown as "Old torch") and a Key (ID 9).
    static void AddItems() {
        Vela::InventoryManager* inventory = Vela::KickStarter::inventoryManager();
        ASSERT_NE(inventory, nullptr);
        Vela::InvItem torch;
        torch.id = 4;
        torch.label = "Torch";
        // Only the Torch has a second label, so tests can tell which of the two labels a display
        // or a lookup uses.
        torch.altLabel = "Old torch";
        Vela::InvItem key;
        key.id = 9;
        key.label = "Key";
        inventory->items = {torch, key};
        // Has to follow the assignment above, so that the reset works on the Torch and the Key.
        inventory->ResetRuntimeItems();
    }

    Engine::SceneObject* door = nullptr;
    Engine::SceneObject* lamp = nullptr;
};

// Parameters and global variables number themselves by the same rule: the lowest ID from zero up
// that is not in use, whatever order the existing ones are in.
TEST_F(ParameterValuesTest, ANewParameterOrVariableNeverTakesAnIDInUse) {
    struct Case {
        std::vector<int32_t> existing;
        int32_t id;
    };
    // The unsorted lists matter most. For {1, 0, 3} a single pass in stored order would count past
    // 0, stop at 1 and return it, though 1 is in use; the right answer is 2. {5, 1} gives 0, so
    // numbering need not continue from the highest ID.
    const Case cases[] = {
        {{}, 0}, {{0, 1, 3}, 2}, {{0, 2, 1}, 3}, {{1, 0, 3}, 2}, {{3, 2, 1, 0}, 4}, {{5, 1}, 0},
    };
    for (const Case& c : cases) {
        const ActionParameter p(c.existing);
        EXPECT_EQ(p.ID, c.id) << ::testing::PrintToString(c.existing);
        EXPECT_EQ(p.label, "Parameter " + std::to_string(c.id + 1));
        const Vela::GVar variable(c.existing);
        EXPECT_EQ(variable.id, c.id) << ::testing::PrintToString(c.existing);
        EXPECT_EQ(variable.label, "Variable " + std::to_string(c.id + 1));
    }
}

TEST_F(ParameterValuesTest, AnObjectValueSavesAndLoadsInBothReferenceModes) {
    // Both reference modes go through the same steps and must give the same results. The mode's
    // name is added to the messages to show which pass failed.
    for (const auto mode : {GameObjectParameterReferences::ReferencePrefab,
                            GameObjectParameterReferences::ReferenceSceneInstance}) {
        const char* what =
            mode == GameObjectParameterReferences::ReferencePrefab ? "template" : "scene instance";
        Vela::ParameterList parameters = {Typed(0, ParameterType::GameObject)};
        ActionParameter& p = parameters[0];
        p.gameObjectParameterReferences = mode;
        // The explicit integer stores a constant ID, not an object. The door is then found by
        // looking up 12 in the scene, and saving gives the same number back.
        p.SetValue(int32_t{12});
        EXPECT_EQ(Resolved(parameters, 0), door) << what;
        EXPECT_EQ(p.GetSaveData(), "12") << what;

        // Loading must replace the object and the number together. If the 12 stayed behind, the
        // field could still resolve to the door.
        p.LoadData("31");
        EXPECT_EQ(p.gameObject.Get(), lamp) << what;
        EXPECT_EQ(Resolved(parameters, 0), lamp) << what << ": the loaded object, not the old one";
        EXPECT_EQ(p.GetSaveData(), "31") << what;

        p.LoadData("");
        EXPECT_EQ(Resolved(parameters, 0), nullptr) << what << ": empty text leaves no object";
        EXPECT_EQ(p.GetSaveData(), "") << what;

        // No object has ID 77 yet, so nothing resolves, but the number is kept. Once an object
        // with that ID exists the same parameter finds it, without loading again.
        p.LoadData("77");
        EXPECT_EQ(Resolved(parameters, 0), nullptr) << what;
        Engine::SceneObject* late = WithConstantID(std::string("Late ") + what, 77);
        EXPECT_EQ(Resolved(parameters, 0), late) << what << ": an object made after loading";
        EXPECT_EQ(p.GetSaveData(), "77") << what;
        // Destroyed at once so that the second mode also starts with no object numbered 77.
        // Otherwise its check for null would find this one.
        World().DestroyNow(late);
    }
}

TEST_F(ParameterValuesTest, FloatSaveTextsWithExponentsAtTheLimitLoadSafely) {
    struct Case {
        const char* saved;
        const char* loaded;
    };
    // 9223372036854775807 is the largest signed 64-bit number. Writing 10 as 1e1 would add one to
    // that exponent, and writing 0.01 as 1e-2 would take two from the negative one, so both would
    // overflow. These texts load as 0, while an ordinary exponent still works: -2.5e-1 is -0.25.
    const Case cases[] = {
        {"10e9223372036854775807", "0"},
        {"0.01e-9223372036854775807", "0"},
        {"-2.5e-1", "-0.25"},
    };
    for (const Case& c : cases) {
        ActionParameter p = Typed(0, ParameterType::Float);
        // Starts away from zero, so that a "0" read back is the result of loading and not the
        // value that was there before.
        p.floatValue = 5;
        p.LoadData(c.saved);
        EXPECT_EQ(p.GetValueAsString(), c.loaded) << c.saved;
    }
}

// Setting parameters --------------------------------------------------------------------------

TEST_F(ParameterValuesTest, TheObjectAnOwnParameterSuppliesIsSentWithItsOwnID) {
    Vela::ParameterList own = {Typed(0, ParameterType::GameObject),
                               Typed(1, ParameterType::GameObject)};
    own[1].SetValue(lamp);
    ActionParamSet set;
    set.changeOwn = true;
    set.parameterID = 0;
    // The value to send comes from parameter 1, the lamp, and takes the place of the authored
    // door.
    set.ownParamID = 1;
    set.gameobjectValue = door;
    set.gameObjectConstantID = 12;
    // AssignValues works out what to send from the parameters, and Run then writes it to the
    // target, so they have to be called in this order.
    set.AssignValues(&own);
    set.Run();
    EXPECT_EQ(own[0].gameObject.Get(), lamp);
    // The number must belong to the object that is sent. The lamp with the authored 12 would be a
    // mixed value, and a lookup by that number would give the door.
    EXPECT_EQ(own[0].intValue, 31);
    EXPECT_EQ(Resolved(own, 0), lamp);
    EXPECT_EQ(set.gameObjectConstantID, 12) << "the authored field is left alone";
}

TEST_F(ParameterValuesTest, SendingAnObjectToAnAssetLeavesTheAuthoredFieldsAlone) {
    Vela::ActionListAsset asset;
    asset.useParameters = true;
    asset.parameters = {Typed(0, ParameterType::GameObject)};
    ActionParamSet set;
    set.actionListSource = Vela::ActionListSource::AssetFile;
    set.actionListAsset = &asset;
    set.parameterID = 0;
    // Refers to the parameter inside the asset, so it shows what each Run writes. It stays valid
    // because the asset's list is not resized in this test.
    ActionParameter& sent = (*asset.GetParameters())[0];

    set.gameobjectValue = door;
    // There is no list of own parameters here, so the authored fields supply the value.
    set.AssignValues(nullptr);
    set.Run();
    EXPECT_EQ(sent.intValue, 12) << "an asset gets the constant ID";
    // The 12 that was sent is read from the door's own component. Writing it back to this field
    // would leave a stale number behind once another object is authored, as happens next.
    EXPECT_EQ(set.gameObjectConstantID, 0);

    set.gameobjectValue = lamp;
    set.AssignValues(nullptr);
    set.Run();
    EXPECT_EQ(sent.gameObject.Get(), lamp) << "a changed authored object is what is sent";
    EXPECT_EQ(sent.intValue, 31);

    Engine::LogCapture log;
    set.gameobjectValue = World().CreateObject("Unnumbered");
    // The warning is already logged at this step, so Run is not needed to see it.
    set.AssignValues(nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "The GameObject 'Unnumbered' must have a Constant ID component in "
                             "order to be passed as a parameter to an asset file."));
}

// A supplied value must not overwrite the authored field. If it did, the action would go on
// sending the old supplied value after its source was gone.
TEST_F(ParameterValuesTest, AValueFromAnOwnParameterLastsOneRunOnly) {
    struct Case {
        ParameterType type;
        std::function<void(ActionParamSet&)> author;
        std::function<void(ActionParameter&)> supply;
        const char* authored;
        const char* supplied;
    };
    // Booleans and items keep their values in intValue, as integers do, so these three types share
    // a field but are read through different types.
    const Case cases[] = {
        {ParameterType::Integer, [](ActionParamSet& s) { s.intValue = 3; },
         [](ActionParameter& p) { p.intValue = 7; }, "3", "7"},
        {ParameterType::Boolean, [](ActionParamSet& s) { s.intValue = 0; },
         [](ActionParameter& p) { p.intValue = 1; }, "0", "1"},
        {ParameterType::InventoryItem, [](ActionParamSet& s) { s.intValue = 2; },
         [](ActionParameter& p) { p.intValue = 8; }, "2", "8"},
        {ParameterType::String, [](ActionParamSet& s) { s.stringValue = "north"; },
         [](ActionParameter& p) { p.stringValue = "south"; }, "north", "south"},
        {ParameterType::Float, [](ActionParamSet& s) { s.floatValue = 0.5f; },
         [](ActionParameter& p) { p.floatValue = 1.5f; }, "0.5", "1.5"},
        {ParameterType::Vector3,
         [](ActionParamSet& s) {
             s.vector3Value = {1, 2, 3};
         },
         [](ActionParameter& p) {
             p.vector3Value = {4, 5, 6};
         },
         "1,2,3", "4,5,6"},
    };
    for (const Case& c : cases) {
        const char* name = Vela::ParameterTypeName(c.type);
        // Parameter 0 is the target and parameter 1 supplies the value. They have the same type,
        // so the value passes over unchanged.
        Vela::ParameterList own = {Typed(0, c.type), Typed(1, c.type)};
        c.supply(own[1]);
        ActionParamSet set;
        set.changeOwn = true;
        set.parameterID = 0;
        set.ownParamID = 1;
        c.author(set);
        set.AssignValues(&own);
        set.Run();
        EXPECT_EQ(own[0].GetValueAsString(), c.supplied) << name;

        // ownParamID still names parameter 1, which no longer exists, so the second run falls back
        // on the authored value. For the Integer case the target reads 7 after the first run and 3
        // after this one.
        own.pop_back();
        set.AssignValues(&own);
        set.Run();
        EXPECT_EQ(own[0].GetValueAsString(), c.authored)
            << name << ": without the own parameter the authored value is sent";
    }
}

// Items ---------------------------------------------------------------------------------------

TEST_F(ParameterValuesTest, AnItemParameterIsLabelledWithTheItemsName) {
    AddItems();
    struct Case {
        int32_t itemID;
        const char* label;
    };
    // The second label is preferred where there is one, then the plain label. ID 5 belongs to no
    // item, so the number itself is shown.
    const Case cases[] = {{4, "Old torch"}, {9, "Key"}, {5, "5"}};
    for (const Case& c : cases) {
        ActionParameter p = Typed(0, ParameterType::InventoryItem);
        p.intValue = c.itemID;
        EXPECT_EQ(p.GetLabel(), c.label) << c.itemID;
    }
}

TEST_F(ParameterValuesTest, AStringGlobalNamesTheItemToSet) {
    AddItems();
    Vela::GVar name;
    name.id = 0;
    name.label = "Chosen";
    name.type = Vela::VariableType::String;
    ASSERT_NE(Vela::GlobalVariables::GetAllVars(), nullptr);
    // Added to the live list of globals, so that the lookup by ID 0 below and the set action find
    // the same variable.
    Vela::GlobalVariables::GetAllVars()->push_back(name);
    struct Case {
        const char* text;
        int32_t itemID;
    };
    // The text is matched against the plain label only, so "Old torch" finds nothing although it
    // is the name shown for the Torch. Text that matches no item sets -1.
    const Case cases[] = {{"Key", 9}, {"Torch", 4}, {"Old torch", -1}, {"Nothing", -1}};
    for (const Case& c : cases) {
        Vela::GlobalVariables::GetVariable(0)->SetStringValue(c.text);
        Vela::ParameterList own = {Typed(0, ParameterType::InventoryItem)};
        ActionParamSet set;
        set.changeOwn = true;
        set.parameterID = 0;
        set.setParamMethod = ActionParamSet::SetParamMethod::CopiedFromGlobalVariable;
        set.globalVariableID = 0;
        Engine::LogCapture log;
        set.AssignValues(&own);
        set.Run();
        EXPECT_EQ(own[0].intValue, c.itemID) << c.text;
        // A name that matches no item is a normal result here and must not log a warning.
        EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0u) << c.text;
    }
}

TEST_F(ParameterValuesTest, CheckingAnItemParameter) {
    AddItems();
    auto check = std::make_shared<Vela::ActionParamCheck>();
    // The failing ending skips to index 2. The stop after "held" keeps a passing check from
    // running on into "failed".
    auto* list = List("Item check", {check, Step("held", {StopEnd()}), Step("failed")});
    list->useParameters = true;
    struct Case {
        const char* what;
        int32_t compareParameterID;
        int32_t compareVariableID;
        int32_t comparedItem;  // the compare parameter's value
        const char* taken;
    };
    // A compare parameter of -1 means none is used, and the item ID in compareVariableID is
    // compared instead. The third case sets both: the looked-up item 4 would match, so "failed"
    // shows that the parameter's 9 was used. An ID without an item also fails.
    const Case cases[] = {
        {"the compare parameter holds the same item", 1, -1, 4, "held"},
        {"the compare parameter holds another item", 1, -1, 9, "failed"},
        {"the compare parameter wins over the looked-up item", 1, 4, 9, "failed"},
        {"the looked-up item", -1, 4, 0, "held"},
        {"another looked-up item", -1, 9, 0, "failed"},
        {"an item that does not exist", -1, 5, 0, "failed"},
    };
    for (const Case& c : cases) {
        *check = Vela::ActionParamCheck();
        check->parameterID = 0;
        check->compareParameterID = c.compareParameterID;
        check->compareVariableID = c.compareVariableID;
        check->endings = {Vela::ActionEnd(false), SkipTo(2)};
        list->parameters = {Typed(0, ParameterType::InventoryItem),
                            Typed(1, ParameterType::InventoryItem)};
        // The checked parameter holds the Torch, ID 4, in all cases, so only the compared side
        // changes.
        list->parameters[0].intValue = 4;
        list->parameters[1].intValue = c.comparedItem;
        trace().clear();
        list->Interact();
        EXPECT_EQ(trace(), Strings{c.taken}) << c.what;
    }
}

}  // namespace
