// The variable actions: set, check, copy, the pop-up switch, the sequence and presets.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/velakit/actions/catalogue/CatalogueFixture.h"
#include "velakit/actions/catalogue/ActionVarCheck.h"
#include "velakit/actions/catalogue/ActionVarCopy.h"
#include "velakit/actions/catalogue/ActionVarPopup.h"
#include "velakit/actions/catalogue/ActionVarPreset.h"
#include "velakit/actions/catalogue/ActionVarSequence.h"
#include "velakit/actions/catalogue/ActionVarSet.h"
#include "velakit/save/ConstantID.h"

namespace {

using Method = Vela::ActionVarSet::SetVarMethod;
using VelaTest::Strings;

// Runs variable actions directly, without a list around them, on the globals that the catalogue
// content declares. An action gets its fields first, then AssignValues, then Run, Skip or a
// request for its next output, and AssignValues is repeated when a variable ID changes. Results
// are read back from the globals or from the output index, where 0 is the true side of a check, 1
// the false side and -1 a halt. Since the globals keep their values within a test, the order of
// cases and calls matters.
class VariableActionsTest : public VelaTest::CatalogueFixture {
protected:
    // Assigns the values first and then takes one of the two paths. The skipped path gives a wait
    // time of 0.
    static float RunSet(Vela::ActionVarSet& set, bool skip = false) {
        set.AssignValues(nullptr);
        if (skip) {
            set.Skip();
            return 0;
        }
        return set.Run();
    }
};

TEST_F(VariableActionsTest, SetAppliesEnteredValuesIncreasesFormulasAndPopUpClamps) {
    struct Case {
        int32_t variableID;
        Method method;
        int32_t intValue;
        const char* formula;
        int32_t expected;
    };
    // The first three rows build on one another through variable 6: it is set to 5, raised by 3 to
    // 8, and then 7 / 2 = 3.5 is stored as 3. Variable 1 is a pop-up with three labels, so 7 is
    // held to the last index, 2, and -4 to 0.
    const Case cases[] = {
        {6, Method::SetValue, 5, "", 5},     {6, Method::IncreaseByValue, 3, "", 8},
        {6, Method::Formula, 0, "7 / 2", 3}, {1, Method::SetValue, 7, "", 2},
        {1, Method::SetValue, -4, "", 0},
    };
    for (const Case& c : cases) {
        auto set = Make<Vela::ActionVarSet>();
        set->variableID = c.variableID;
        set->setVarMethod = c.method;
        set->intValue = c.intValue;
        set->formula = c.formula;
        RunSet(*set);
        EXPECT_EQ(Global(c.variableID).val, c.expected) << c.formula << " " << c.intValue;
    }
    auto text = Make<Vela::ActionVarSet>();
    text->variableID = 2;
    text->stringValue = "chain";
    // The entered text is appended to the value already held: "Key" and "chain" give "Keychain".
    text->setVarMethodString = Vela::ActionVarSet::SetVarMethodString::CombinedWithOtherString;
    RunSet(*text);
    EXPECT_EQ(Global(2).textVal, "Keychain");
}

TEST_F(VariableActionsTest, AFormulaWithoutAWholeNumberResultSetsZeroAndWarns) {
    struct Case {
        int32_t variableID;
        const char* formula;
        int32_t expected;
        bool warns;
    };
    // Division by zero, text that is no number and an empty formula all store 0 with a warning, as
    // does a result outside the 32-bit range. 2147483647 is the largest value that still fits.
    // -7/2 is -3.5 and becomes -3, cut towards zero and without a warning.
    const Case cases[] = {
        {6, "1/0", 0, true},
        {6, "-1/0", 0, true},
        {6, "0/0", 0, true},
        {6, "nothing", 0, true},
        {6, "", 0, true},
        {6, "a", 0, true},
        {6, "3000000000", 0, true},
        {6, "-3000000000", 0, true},
        {6, "2147483647", 2147483647, false},
        {6, "-7/2", -3, false},
        {1, "0/0", 0, true},
    };
    for (const Case& c : cases) {
        // Starting from 1 makes the expected 0 meaningful: it shows that the action wrote the
        // value and did not merely leave the variable alone.
        Global(c.variableID).SetIntegerValue(1);
        auto set = Make<Vela::ActionVarSet>();
        set->variableID = c.variableID;
        set->setVarMethod = Method::Formula;
        set->formula = c.formula;
        // A new capture for each row keeps the warning count to that row.
        Engine::LogCapture log;
        RunSet(*set);
        EXPECT_EQ(Global(c.variableID).val, c.expected) << c.formula;
        EXPECT_EQ(log.Contains(Engine::LogSeverity::Warning,
                               std::string("Cannot compute formula: ") + c.formula),
                  c.warns)
            << c.formula;
        EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), c.warns ? 1u : 0u) << c.formula;
    }

    auto speed = Make<Vela::ActionVarSet>();
    speed->variableID = 4;
    speed->setVarMethod = Method::Formula;
    speed->formula = "3000000000";
    Engine::LogCapture log;
    RunSet(*speed);
    EXPECT_FLOAT_EQ(Global(4).floatVal, 3e9f) << "a Float variable takes any number";
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0u);
}

TEST_F(VariableActionsTest, SkippingAnIncreaseAppliesItOnceAgainstTheBackup) {
    Global(6).SetIntegerValue(10);
    // The backup holds 10, while the run below moves the live value on to 15. The skip then works
    // from the backup, 10 + 5 = 15; starting from the live value would give 20.
    Global(6).BackupValue();
    auto set = Make<Vela::ActionVarSet>();
    set->variableID = 6;
    set->setVarMethod = Method::IncreaseByValue;
    set->intValue = 5;
    RunSet(*set);
    EXPECT_EQ(Global(6).val, 15);
    // Skipping the list from the start applies the increase again, to the backed-up value.
    RunSet(*set, true);
    EXPECT_EQ(Global(6).val, 15);
}

TEST_F(VariableActionsTest, CheckComparesStringsIgnoringCaseUnlessAsked) {
    for (const bool checkCase : {false, true}) {
        auto check = Make<Vela::ActionVarCheck>();
        check->variableID = 2;
        check->stringValue = "key";
        check->checkCase = checkCase;
        check->AssignValues(nullptr);
        // The variable holds "Key" and is compared with "key". They match while case is ignored,
        // which gives output 0, and differ once it counts, which gives 1.
        EXPECT_EQ(check->GetNextOutputIndex(), checkCase ? 1 : 0);
    }
}

TEST_F(VariableActionsTest, CheckComparesNumbersAndOtherVariablesAndHaltsOnMissingOnes) {
    auto speed = Make<Vela::ActionVarCheck>();
    speed->variableID = 4;
    speed->floatValue = 2.5f;
    speed->AssignValues(nullptr);
    EXPECT_TRUE(speed->CheckCondition());
    // Reuses the same action without assigning again, as just the comparison changes: 2.5 is not
    // more than 3.
    speed->intCondition = Vela::ActionVarCheck::IntCondition::MoreThan;
    speed->floatValue = 3;
    EXPECT_FALSE(speed->CheckCondition());

    Engine::LogCapture log;
    auto mixed = Make<Vela::ActionVarCheck>();
    mixed->variableID = 4;
    mixed->getVarMethod = Vela::ActionVarCheck::GetVarMethod::GlobalVariable;
    // Speed is a Float and Score an Integer. A mismatch of types counts as a failed check, so the
    // list would go on along output 1.
    mixed->compareVariableID = 6;
    mixed->AssignValues(nullptr);
    EXPECT_EQ(mixed->GetNextOutputIndex(), 1);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Cannot compare Speed and Score as they are not the same type!"));

    auto missing = Make<Vela::ActionVarCheck>();
    // No global has this ID. Unlike the type mismatch above, a missing variable gives -1, which
    // halts the list instead of choosing the false side.
    missing->variableID = 99;
    missing->AssignValues(nullptr);
    EXPECT_EQ(missing->GetNextOutputIndex(), -1);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "The 'Variable: Check' Action halted the ActionList because it "
                             "cannot find the Global Variable with an ID of 99"));
}

TEST_F(VariableActionsTest, CheckingObjectsHoldsExactlyOneOfEqualAndNotEqual) {
    auto withID = [this](const std::string& name, int32_t id) {
        Engine::SceneObject* object = World().CreateObject(name);
        object->AddComponent<Vela::ConstantID>()->SetConstantID(id);
        return object;
    };
    Engine::SceneObject* door = withID("Door", 5);
    Engine::SceneObject* doorCopy = withID("Door copy", 5);
    Engine::SceneObject* window = withID("Window", 6);
    // An ID of 0 counts as having none, so this object must not match another that lacks an ID.
    Engine::SceneObject* unnumbered = withID("Unnumbered", 0);
    Engine::SceneObject* plain = World().CreateObject("Plain");
    Vela::GVar held;
    held.id = 8;
    held.label = "Held";
    held.type = Vela::VariableType::GameObject;
    // The content declares IDs 0 to 7, so a variable that can hold an object is added as 8. This
    // has to happen before Global(8) is called.
    Vela::GlobalVariables::GetAllVars()->push_back(held);

    struct Case {
        const char* what;
        Engine::SceneObject* value;
        Engine::SceneObject* compared;
        bool equal;
    };
    // Objects are equal when they are the same one or share a constant ID other than 0. The fourth
    // row guards the exception: two objects without an ID are different, not a match of 0 with 0.
    const Case cases[] = {
        {"the same object", door, door, true},
        {"two objects with the same constant ID", door, doorCopy, true},
        {"different constant IDs", door, window, false},
        {"both without a constant ID", unnumbered, plain, false},
        {"one without a constant ID", door, plain, false},
    };
    using Condition = Vela::ActionVarCheck::BoolCondition;
    for (const Case& c : cases) {
        Global(8).SetGameObjectValue(c.value);
        for (const Condition condition : {Condition::EqualTo, Condition::NotEqualTo}) {
            auto check = Make<Vela::ActionVarCheck>();
            check->variableID = 8;
            check->gameObjectValue = c.compared;
            check->boolCondition = condition;
            check->AssignValues(nullptr);
            // Flips the expectation for NotEqualTo. For door and window, equal is false, so
            // EqualTo must fail and NotEqualTo must hold.
            EXPECT_EQ(check->CheckCondition(), c.equal == (condition == Condition::EqualTo))
                << c.what << (condition == Condition::EqualTo ? ", EqualTo" : ", NotEqualTo");
        }
    }

    // With no object held, the two conditions stop being opposites: both are false, so NotEqualTo
    // cannot be used to test for an empty variable.
    Global(8).SetGameObjectValue(nullptr);
    for (const Condition condition : {Condition::EqualTo, Condition::NotEqualTo}) {
        auto check = Make<Vela::ActionVarCheck>();
        check->variableID = 8;
        check->gameObjectValue = door;
        check->boolCondition = condition;
        check->AssignValues(nullptr);
        EXPECT_FALSE(check->CheckCondition()) << "no object held: neither holds";
    }
}

TEST_F(VariableActionsTest, CopyConvertsBetweenTypesAndWarnsWhenAVariableIsMissing) {
    // Gives the String variable a text that reads as a number, so copying it into the Float
    // variable has to convert it to 2.5.
    Global(2).SetStringValue("2.5");
    auto copy = Make<Vela::ActionVarCopy>();
    copy->oldVariableID = 2;
    copy->newVariableID = 5;
    copy->AssignValues(nullptr);
    copy->Run();
    EXPECT_FLOAT_EQ(Global(5).floatVal, 2.5f);

    Engine::LogCapture log;
    copy->oldVariableID = 42;
    // The lookup has to be repeated after the ID changes, or the action could still work on the
    // variable found before.
    copy->AssignValues(nullptr);
    copy->Run();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Cannot copy variable since it cannot be found!"));
}

TEST_F(VariableActionsTest, PopUpSwitchFollowsTheValueAndStopsOnTheWrongVariable) {
    auto popup = Make<Vela::ActionVarPopup>();
    popup->numSockets = 3;
    popup->variableID = 1;
    popup->AssignValues(nullptr);
    // The pop-up starts at 2 in the content, and its value is used directly as the zero-based
    // output.
    EXPECT_EQ(popup->GetNextOutputIndex(), 2);

    Engine::LogCapture log;
    // Variable 6 is an Integer. Its value could serve as an index, but the type is checked, so the
    // answer is -1 and not output 0.
    popup->variableID = 6;
    popup->AssignValues(nullptr);
    EXPECT_EQ(popup->GetNextOutputIndex(), -1);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Variable: Pop Up switch Action is referencing a Variable that is "
                             "not a PopUp!"));
}

TEST_F(VariableActionsTest, ASequenceOfThreeLoopingStepsCyclesThroughItsOutputs) {
    auto sequence = Make<Vela::ActionVarSequence>();
    sequence->numSockets = 3;
    sequence->doLoop = true;
    // The variable stores the coming step counted from 1, while outputs count from 0. From its
    // initial 0 the first call gives output 0 and stores 2, the next gives 1 and stores 3, and the
    // third gives 2 and wraps the stored step back to 1.
    sequence->variableID = 3;
    std::vector<int32_t> outputs;
    std::vector<int32_t> values;
    for (int i = 0; i < 5; ++i) {
        sequence->AssignValues(nullptr);
        outputs.push_back(sequence->GetNextOutputIndex());
        values.push_back(Global(3).val);
    }
    EXPECT_EQ(outputs, (std::vector<int32_t>{0, 1, 2, 0, 1}));
    EXPECT_EQ(values, (std::vector<int32_t>{2, 3, 1, 2, 3}));

    auto own = Make<Vela::ActionVarSequence>();
    own->numSockets = 2;
    // The position now lives in the action itself, so the same object has to be used for all four
    // calls. Looping is left off, so after outputs 0 and 1 it repeats 1.
    own->saveToVariable = false;
    outputs.clear();
    for (int i = 0; i < 4; ++i) {
        outputs.push_back(own->GetNextOutputIndex());
    }
    EXPECT_EQ(outputs, (std::vector<int32_t>{0, 1, 1, 1}))
        << "without looping it stays on the last";
}

TEST_F(VariableActionsTest, AssigningAPresetSetsTheGlobals) {
    auto preset = Make<Vela::ActionVarPreset>();
    preset->Run();
    // The content starts this variable at 0 and the test never writes 40 itself, so the value can
    // come from the preset alone.
    EXPECT_EQ(Global(6).val, 40);
}

}  // namespace
