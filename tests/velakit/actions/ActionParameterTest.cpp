// List parameters: IDs, save texts by type, the list's joined parameter text, values sent by
// position, parameter-bound fields, text tokens, and the set and check actions.
#include <gtest/gtest.h>

#include <set>

#include "engine/content/Assets.h"
#include "engine/core/Log.h"
#include "tests/velakit/actions/ParameterFixture.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionParameter.h"
#include "velakit/actions/ActionsManager.h"
#include "velakit/actions/SetParametersBase.h"
#include "velakit/actions/catalogue/ActionParamCheck.h"
#include "velakit/actions/catalogue/ActionParamSet.h"
#include "velakit/save/ConstantID.h"

namespace {

using Vela::ActionParameter;
using Vela::ParameterType;
using VelaTest::Strings;
using VelaTest::TestProbe;

using VelaTest::Typed;

// Each test starts with the "Lists" scene loaded and the trace empty, so what it reads from the
// trace comes from its own runs.
class ActionParameterTest : public VelaTest::ParameterFixture {};

TEST_F(ActionParameterTest, ANewParameterTakesTheFirstFreeID) {
    // The ID is the lowest number not in the list: 0 and 1 are taken, 2 is free, so the 3 further
    // on does not matter. The label counts from one, which makes ID 2 "Parameter 3".
    const ActionParameter p(std::vector<int32_t>{0, 1, 3});
    EXPECT_EQ(p.ID, 2);
    EXPECT_EQ(p.label, "Parameter 3");
    EXPECT_TRUE(Typed(0, ParameterType::ComponentVariable).IsIntegerBased());
    EXPECT_FALSE(Typed(0, ParameterType::Vector3).IsIntegerBased());
}

// A scene object is saved as the decimal text of its constant ID. One without an ID gives empty
// text and a warning, so the value is lost on save but the call still returns.
TEST_F(ActionParameterTest, SceneObjectValuesSaveAsConstantIDs) {
    ActionParameter p = Typed(0, ParameterType::GameObject);
    p.SetValue(World().CreateObject("Nameless"));
    // The capture has to exist before GetSaveData runs, because the warning is raised inside that
    // call.
    Engine::LogCapture log;
    EXPECT_EQ(p.GetSaveData(), "");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Could not save parameter data for 'Nameless' as it has no Constant "
                             "ID number."));
    // The parameter still holds "Nameless" here, so this shows that empty text clears a reference
    // instead of leaving the old one.
    p.LoadData("");
    EXPECT_FALSE(p.gameObject);

    Engine::SceneObject* door = WithConstantID("Door", 77);
    p.SetValue(door);
    EXPECT_EQ(p.GetSaveData(), "77");
    // Overwrites the stored number with -1, so the door found next has to come from the text "77".
    p.SetValue(-1);
    p.LoadData("77");
    EXPECT_EQ(p.gameObject.Get(), door);
}

TEST_F(ActionParameterTest, SaveTextsByType) {
    struct Case {
        ParameterType type;
        const char* saved;
        const char* loaded;  // what the value reads back as
    };
    ActionParameter vector = Typed(0, ParameterType::Vector3);
    vector.SetValue(Engine::Vector3{1.5f, 0, -2});
    EXPECT_EQ(vector.GetSaveData(), "1.5,0,-2");
    // Fewer than three numbers reject the whole text, and the old value 1.5,0,-2 is replaced by
    // zero. In the next text the count is right, so only the unreadable piece becomes 0 and 4 and
    // 6 are kept.
    vector.LoadData("1,2");
    EXPECT_EQ(vector.vector3Value, Engine::Vector3{}) << "two numbers give the zero vector";
    vector.LoadData("4,x,6");
    EXPECT_EQ(vector.vector3Value, (Engine::Vector3{4, 0, 6}));

    // Numbers that cannot be read load as 0. In strings the marks turn back into the characters
    // they stand for. In the last case the closing star of *COLON* is used up by that mark, so it
    // cannot also open *PIPE*, and "PIPE*" stays as plain text.
    const Case cases[] = {
        {ParameterType::Integer, "12", "12"},
        {ParameterType::Integer, "twelve", "0"},
        {ParameterType::Float, "0.25", "0.25"},
        {ParameterType::Float, "1e+30", "1e+30"},
        {ParameterType::Float, "", "0"},
        {ParameterType::String, "a*PIPE*b*COLON*c", "a|b:c"},
        {ParameterType::String, "a*COLON*PIPE*x*PARAMSEP*", "a:PIPE*x{PARAM_SEP}"},
    };
    for (const Case& c : cases) {
        ActionParameter p = Typed(0, c.type);
        p.LoadData(c.saved);
        EXPECT_EQ(p.GetValueAsString(), c.loaded) << c.saved;
    }
}

// Values are joined with {PARAM_SEP}, so a value that contains that same text must be escaped
// first. Otherwise the first parameter would split into two pieces and every later value would
// move to the wrong parameter.
TEST_F(ActionParameterTest, TheListsParameterTextKeepsOnePiecePerParameter) {
    auto* list = List("Texts", {});
    list->useParameters = true;
    ActionParameter text = Typed(0, ParameterType::String);
    text.stringValue = "left{PARAM_SEP}right|x:y";
    ActionParameter number = Typed(1, ParameterType::Integer);
    number.intValue = 9;
    // An asset's name is a text too.
    Engine::Object* asset = Engine::Assets().Load<Vela::ActionListAsset>("ActionLists/Single");
    ASSERT_NE(asset, nullptr);
    // The asset is saved by its name, so a colon and a pipe in it go through the same escaping as
    // the string value. Loading must undo that before the name can match the asset again.
    asset->name = "Single: one|two";
    ActionParameter object = Typed(2, ParameterType::EngineObject);
    object.objectValue = asset;
    list->parameters = {text, number, object};
    const std::string data = list->GetParameterData();
    EXPECT_EQ(
        data,
        "left*PARAMSEP*right*PIPE*x*COLON*y{PARAM_SEP}9{PARAM_SEP}Single*COLON* one*PIPE*two");

    // All three values are emptied first, so whatever is read back can only come from the saved
    // text.
    list->parameters[0].stringValue.clear();
    list->parameters[1].intValue = 0;
    list->parameters[2].objectValue.Reset();
    list->SetParameterData(data);
    EXPECT_EQ(list->parameters[0].stringValue, "left{PARAM_SEP}right|x:y");
    EXPECT_EQ(list->parameters[1].intValue, 9);
    EXPECT_EQ(list->parameters[2].objectValue.Get(), asset);

    // One piece against three parameters: the first takes it and the others keep what they had, so
    // a text with too few pieces does not wipe the rest.
    list->SetParameterData("only one");
    EXPECT_EQ(list->parameters[0].stringValue, "only one");
    EXPECT_EQ(list->parameters[1].intValue, 9) << "as many pieces as both have";
}

// The sent IDs 7 and 8 match no target on purpose: the first value goes to the first target
// whatever its ID. The second value has no target at its position and is dropped.
TEST_F(ActionParameterTest, ValuesAreSentByPosition) {
    ActionParameter sentText = Typed(7, ParameterType::String);
    sentText.stringValue = "ignored";
    // The target's type decides which field is read. An Integer target takes this 4, even though
    // the sender is a String and its text is "ignored".
    sentText.intValue = 4;
    ActionParameter sentNumber = Typed(8, ParameterType::Integer);
    sentNumber.intValue = 5;
    std::vector<ActionParameter> target = {Typed(0, ParameterType::Integer)};
    Vela::SetParametersBase::BulkAssignParameterValues(target, {sentText, sentNumber}, false,
                                                       false);
    EXPECT_EQ(target[0].intValue, 4) << "the first target is a number: the sender's intValue";
}

// A scene list can hold the object itself, so its number stays -1. An asset is sent the object's
// constant ID, here 31, as a number that can be looked up in a scene.
TEST_F(ActionParameterTest, SendingASceneObjectToAnAssetSendsItsConstantID) {
    Engine::SceneObject* lamp = WithConstantID("Lamp", 31);
    ActionParameter sent = Typed(0, ParameterType::GameObject);
    sent.SetValue(lamp);
    std::vector<ActionParameter> toScene = {Typed(0, ParameterType::GameObject)};
    // Copied before anything is assigned, so both targets start out equal and differ only through
    // the asset flag in the calls below.
    std::vector<ActionParameter> toAsset = toScene;
    Vela::SetParametersBase::BulkAssignParameterValues(toScene, {sent}, false, false);
    Vela::SetParametersBase::BulkAssignParameterValues(toAsset, {sent}, true, false);
    EXPECT_EQ(toScene[0].gameObject.Get(), lamp);
    EXPECT_EQ(toScene[0].intValue, -1);
    EXPECT_EQ(toAsset[0].intValue, 31);
}

// The parameter decides only if it exists and has the GameObject type; otherwise the authored
// object is used. A GameObject parameter that holds nothing still decides, and the result is null
// rather than the authored object.
TEST_F(ActionParameterTest, SceneObjectFieldsResolveThroughTheirParameter) {
    Engine::SceneObject* authored = World().CreateObject("Authored field");
    Engine::SceneObject* byID = WithConstantID("By ID", 12);
    ActionParameter empty = Typed(0, ParameterType::GameObject);
    empty.intValue = 0;
    ActionParameter numbered = Typed(1, ParameterType::GameObject);
    numbered.intValue = 12;
    ActionParameter integer = Typed(2, ParameterType::Integer);
    // The same number as the GameObject parameter above, so only the type can explain why this one
    // does not resolve to "By ID".
    integer.intValue = 12;
    Vela::ParameterList parameters = {empty, numbered, integer};
    struct Case {
        const char* what;
        int32_t id;
        Engine::SceneObject* expected;
    };
    const Case cases[] = {
        {"no such parameter", 5, authored},
        {"a GameObject parameter with nothing", 0, nullptr},
        {"a GameObject parameter with a constant ID", 1, byID},
        {"a parameter of another type", 2, authored},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vela::Action::AssignFile(&parameters, c.id, 0, authored), c.expected) << c.what;
    }
    // Parameter 1 does hold 12, but as a constant ID and not as an Integer value, so the authored
    // 3 is returned. A null parameter list gives the authored value as well.
    EXPECT_EQ(Vela::Action::AssignInteger(&parameters, 1, 3), 3) << "not an Integer parameter";
    EXPECT_EQ(Vela::Action::AssignInteger(&parameters, 2, 3), 12);
    EXPECT_EQ(Vela::Action::AssignInteger(nullptr, 2, 3), 3);
}

TEST_F(ActionParameterTest, CommentsReplaceParameterTokens) {
    // Comments are logged while the list runs, so the setting has to be on before Interact.
    Vela::KickStarter::actionsManager()->actionCommentLogging = Vela::ActionCommentLogging::Always;
    auto noted = Step("noted");
    // The token names a parameter by ID and is replaced by its value when the comment is logged:
    // ID 0 holds 3, which gives "3 apples".
    noted->comment = "[param:0] apples";
    auto* list = List("Orchard", {noted});
    list->useParameters = true;
    ActionParameter count = Typed(0, ParameterType::Integer);
    count.intValue = 3;
    list->parameters = {count};
    Engine::LogCapture log;
    list->Interact();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Info,
                             "3 apples\n(From Action '(0) Custom: Untitled' in ActionList "
                             "'Orchard')"));
    // Turns logging off again for whatever uses the manager next. An EXPECT that fails does not
    // end the test, so this line is still reached.
    Vela::KickStarter::actionsManager()->actionCommentLogging = Vela::ActionCommentLogging::Never;
}

// The set and check actions -------------------------------------------------------------------

TEST_F(ActionParameterTest, SettingAnOwnParameterChangesWhatLaterActionsSee) {
    auto set = std::make_shared<Vela::ActionParamSet>();
    // With changeOwn the action writes to the parameters of the list that runs it, so no target
    // list has to be named.
    set->changeOwn = true;
    set->parameterID = 0;
    set->intValue = 42;
    // The probe is bound to parameter 0 by default and reads it in AssignValues. The trace shows
    // 42 only if that happens after the set step has run; values assigned to all steps up front
    // would give the old number.
    auto probe = Step<TestProbe>("probe");
    auto* list = List("Setter", {set, probe});
    list->useParameters = true;
    list->parameters = {Typed(0, ParameterType::Integer)};
    list->Interact();
    EXPECT_EQ(trace(), Strings{"probe=42"});

    Engine::LogCapture log;
    // No parameter has ID 9, so the set step has nothing to write to and logs a warning.
    set->parameterID = 9;
    list->Interact();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Cannot set parameter value since it cannot be found!"));
}

// Both bounds are inclusive. Comparing the whole set proves two things at once: 1 and 3 do come
// up, and nothing outside 1 to 3 does.
TEST_F(ActionParameterTest, ARandomIntegerStaysInItsRangeAndReachesBothEnds) {
    auto set = std::make_shared<Vela::ActionParamSet>();
    set->changeOwn = true;
    set->parameterID = 0;
    set->setParamMethod = Vela::ActionParamSet::SetParamMethod::Random;
    set->intValue = 1;
    set->intValueMax = 3;
    auto* list = List("Dice", {set});
    list->useParameters = true;
    list->parameters = {Typed(0, ParameterType::Integer)};
    std::set<int32_t> seen;
    // If the three values are equally likely, the chance that one is missing after 200 rolls is
    // far below one in a billion, so the test does not fail by chance.
    for (int roll = 0; roll < 200; ++roll) {
        list->Interact();
        seen.insert(list->parameters[0].intValue);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3}));
}

TEST_F(ActionParameterTest, CheckingParameters) {
    auto check = std::make_shared<Vela::ActionParamCheck>();
    check->checkOwn = true;
    check->parameterID = 0;
    // The first ending is followed when the check holds and goes on to index 1. The second is
    // followed when it fails and jumps to index 3. "unused" at index 2 keeps the two apart, and
    // the stop after "held" keeps "failed" out of the trace.
    check->endings = {Vela::ActionEnd(false), SkipTo(3)};
    auto* list =
        List("Checker", {check, Step("held", {StopEnd()}), Step("unused"), Step("failed")});
    list->useParameters = true;
    struct Case {
        const char* what;
        ActionParameter value;
        std::function<void(Vela::ActionParamCheck&)> set;
        const char* taken;
    };
    ActionParameter computed = Typed(0, ParameterType::Float);
    // In float arithmetic this gives about 0.09999996, not 0.1f, so an exact comparison would
    // fail.
    computed.floatValue = 0.7f - 0.6f;
    ActionParameter number = Typed(0, ParameterType::Integer);
    number.intValue = 4;
    ActionParameter flag = Typed(0, ParameterType::Boolean);
    flag.intValue = 1;
    ActionParameter text = Typed(0, ParameterType::String);
    text.stringValue = "key";
    const Case cases[] = {
        {"float equal within tolerance", computed,
         [](Vela::ActionParamCheck& c) { c.floatValue = 0.1f; }, "held"},
        {"integer more than", number,
         [](Vela::ActionParamCheck& c) {
             c.intValue = 3;
             c.intCondition = Vela::ActionParamCheck::IntCondition::MoreThan;
         },
         "held"},
        {"integer less than fails", number,
         [](Vela::ActionParamCheck& c) {
             c.intValue = 3;
             c.intCondition = Vela::ActionParamCheck::IntCondition::LessThan;
         },
         "failed"},
        {"boolean", flag, [](Vela::ActionParamCheck& c) { c.boolValue = {}; }, "failed"},
        {"string", text, [](Vela::ActionParamCheck& c) { c.stringValue = "key"; }, "held"},
    };
    for (const Case& c : cases) {
        *check = Vela::ActionParamCheck();
        // The reset above clears the value and condition left by the case before, such as
        // MoreThan, but also the binding and endings, so these are set again. The object itself
        // stays the same one that the list holds.
        check->checkOwn = true;
        check->parameterID = 0;
        check->endings = {Vela::ActionEnd(false), SkipTo(3)};
        c.set(*check);
        list->parameters = {c.value};
        // The trace is static and would still hold the step taken by the case before.
        trace().clear();
        list->Interact();
        EXPECT_EQ(trace(), Strings{c.taken}) << c.what;
    }

    Engine::LogCapture log;
    // No parameter has ID 5. The check then follows neither ending, so both "held" and "failed"
    // stay out of the trace.
    check->parameterID = 5;
    trace().clear();
    list->Interact();
    EXPECT_TRUE(trace().empty()) << "without the parameter the list stops";
}

}  // namespace
