// The variable-list text: what each type writes, how pieces read back, the options-linked
// variables kept apart, and GameObject values by name, template or constant ID.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/Assets.h"
#include "engine/content/ObjectTemplate.h"
#include "tests/velakit/save/SaveFixture.h"
#include "velakit/core/KickStarter.h"
#include "velakit/save/FileFormatHandler_Binary.h"
#include "velakit/save/FileFormatHandler_Json.h"
#include "velakit/save/SaveFileText.h"
#include "velakit/save/VariablesText.h"
#include "velakit/variables/LocalVariables.h"

namespace {

using Vela::GVar;
using Vela::VariableLocation;
using Vela::VariablesText;
using Vela::VariableType;

// Sets just the id, label and type, so the values a test does not fill in stay at the defaults of
// GVar. The label follows from the id: 3 gives "V3".
GVar Make(int32_t id, VariableType type) {
    GVar v;
    v.id = id;
    v.label = "V" + std::to_string(id);
    v.type = type;
    return v;
}

class VariablesTextTest : public VelaTest::SaveFixture {
protected:
    // Returns a reference to the live list, so changes made through it are what LocalText writes
    // and what LoadLocals overwrites.
    static std::vector<GVar>& Locals() { return Vela::KickStarter::localVariables()->localVars; }
    static std::string LocalText() {
        return VariablesText::CreateVariablesData(Locals(), false, VariableLocation::Local);
    }
    static void LoadLocals(const std::string& text) {
        VariablesText::UnloadVariablesData(text, Locals(), false, VariableLocation::Local);
    }
};

TEST(VariablesText, WritesEachTypeAndReadsItBack) {
    std::vector<GVar> vars = {Make(0, VariableType::Integer), Make(1, VariableType::String),
                              Make(2, VariableType::Boolean), Make(3, VariableType::Float),
                              Make(4, VariableType::Vector3), Make(5, VariableType::PopUp)};
    vars[0].val = 3;
    // A raw ':' in the value would be taken for the separator before the line ID, so it is written
    // as *COLON*.
    vars[1].textVal = "a:b";
    vars[1].textValLineID = 12;
    vars[2].val = 1;
    // Needs eight digits: the seven of a general float text would read back as 1.
    vars[3].floatVal = std::nextafter(1.0f, 2.0f);
    vars[4].vector3Val = {1.5f, -2, 0.1f};
    vars[5].popUps = {"a", "b", "c"};
    vars[5].val = 2;
    const std::string text =
        VariablesText::CreateVariablesData(vars, false, VariableLocation::Local);
    // Each piece is the id, a ':' and the value, with '|' between pieces. A string adds its line
    // ID as a third field, a Boolean is written as 1, and a pop-up as the index of its choice.
    EXPECT_EQ(text, "0:3|1:a*COLON*b:12|2:1|3:1.0000001|4:1.5,-2,0.1|5:2");

    std::vector<GVar> read = {Make(0, VariableType::Integer), Make(1, VariableType::String),
                              Make(2, VariableType::Boolean), Make(3, VariableType::Float),
                              Make(4, VariableType::Vector3), Make(5, VariableType::PopUp)};
    // The text carries only the index 2, not the labels, so the list being read into has to supply
    // them itself.
    read[5].popUps = vars[5].popUps;
    VariablesText::UnloadVariablesData(text, read, false, VariableLocation::Local);
    EXPECT_EQ(read[0].val, 3);
    EXPECT_EQ(read[1].textVal, "a:b");
    EXPECT_EQ(read[1].textValLineID, 12);
    EXPECT_TRUE(read[2].BooleanValue());
    // The comparison is exact on purpose: a value read back as 1 would fail it.
    EXPECT_EQ(read[3].floatVal, vars[3].floatVal);
    EXPECT_EQ(read[4].vector3Val.x, 1.5f);
    EXPECT_EQ(read[4].vector3Val.z, 0.1f);
    EXPECT_EQ(read[5].val, 2);
    EXPECT_EQ(VariablesText::CreateVariablesData({}, false, VariableLocation::Local), "");
}

TEST(VariablesText, ReadsThePiecesOfAText) {
    struct Case {
        const char* text;
        int32_t id;
        VariableType type;
        std::string textVal;
        // A value of -1 means the text had no line ID field, so the variable keeps its default. A
        // field that is present but not a number, as in "4:hello:oops", gives 0 instead.
        int32_t lineID;
        int32_t val;
    };
    // The order of unescaping shows in "a*COLON*PIPE*", where both tokens share the middle star.
    // *COLON* is replaced first and takes that star, leaving "a:PIPE*" with no complete pipe
    // token. The other order would give "a*COLON|".
    const Case cases[] = {
        {"1:a*PIPE*b:3", 1, VariableType::String, "a|b", 3, 7},
        // A saved text that holds "*PIPE*" itself reads back as "|": the escape cannot tell.
        {"1:x*PIPE*y", 1, VariableType::String, "x|y", -1, 7},
        {"1:a*COLON*PIPE*", 1, VariableType::String, "a:PIPE*", -1, 7},
        {"4:hello", 4, VariableType::String, "hello", -1, 7},
        {"4:hello:oops", 4, VariableType::String, "hello", 0, 7},
        {"5|2:9", 2, VariableType::Integer, "", -1, 9},
        {"5", 5, VariableType::Integer, "", -1, 7},
        {"x:4", 0, VariableType::Integer, "", -1, 4},
        {"3:", 3, VariableType::Integer, "", -1, 0},
        {"3:2.5", 3, VariableType::Integer, "", -1, 0},
    };
    for (const Case& c : cases) {
        std::vector<GVar> vars = {Make(c.id, c.type)};
        // Starting from 7 separates "not touched" from "read as 0". A piece without ':' is
        // skipped, so "5" leaves 7 and "5|2:9" still sets variable 2 to 9. Once there is a ':',
        // the value is written: "3:" and "3:2.5" both give 0, not 2. An id that is not a number
        // counts as 0, so "x:4" sets variable 0.
        vars[0].val = 7;
        VariablesText::UnloadVariablesData(c.text, vars, false, VariableLocation::Local);
        EXPECT_EQ(vars[0].textVal, c.textVal) << c.text;
        EXPECT_EQ(vars[0].textValLineID, c.lineID) << c.text;
        EXPECT_EQ(vars[0].val, c.val) << c.text;
    }
}

TEST(VariablesText, VectorsNeedExactlyThreeParts) {
    // The second text has six parts, which is what 1.5, 2.5 and 3.5 would look like with decimal
    // commas. It is not guessed at.
    for (const char* text : {"0:1,2", "0:1,5,2,5,3,5", "0:"}) {
        std::vector<GVar> vars = {Make(0, VariableType::Vector3)};
        // A nonzero start shows that a wrong number of parts resets the vector to zero rather than
        // keeping the old value.
        vars[0].vector3Val = {4, 4, 4};
        VariablesText::UnloadVariablesData(text, vars, false, VariableLocation::Local);
        EXPECT_EQ(vars[0].vector3Val.x, 0) << text;
        EXPECT_EQ(vars[0].vector3Val.y, 0) << text;
    }
}

TEST_F(VariablesTextTest, OptionsLinkedGlobalsStayOutOfSavesAndAreNotOverwritten) {
    const std::string saved =
        VariablesText::CreateVariablesData(Runtime().globalVars, false, VariableLocation::Global);
    // Searching for "2:" works because no other piece of the fixture's globals contains it:
    // variable 0 holds 12, but a '|' follows that. A new global with an id such as 12 would break
    // this check.
    EXPECT_EQ(saved.find("2:"), std::string::npos) << saved;
    EXPECT_EQ(
        VariablesText::CreateVariablesData(Runtime().globalVars, true, VariableLocation::Global),
        "2:0.5");

    // The flag picks which half of the list is read. With false, the linked variable 2 is skipped
    // and 4 takes its value; with true, further down, 2 is set and the new value for 4 is ignored.
    VariablesText::UnloadVariablesData("2:0.75|4:9", Runtime().globalVars, false,
                                       VariableLocation::Global);
    EXPECT_EQ(Global(2).floatVal, 0.5f);
    EXPECT_EQ(Global(4).floatVal, 9.0f);
    VariablesText::UnloadVariablesData("2:0.75|4:1", Runtime().globalVars, true,
                                       VariableLocation::Global);
    EXPECT_EQ(Global(2).floatVal, 0.75f);
    EXPECT_EQ(Global(4).floatVal, 9.0f);

    // Other lists are never filtered.
    std::vector<GVar> local = {Make(0, VariableType::Integer)};
    // The link would keep this variable out if the list were global. As a local it is still
    // written although the flag is false.
    local[0].link = Vela::VarLink::OptionsData;
    EXPECT_EQ(VariablesText::CreateVariablesData(local, false, VariableLocation::Local), "0:0");
}

TEST_F(VariablesTextTest, ACopiedListLeavesTheOriginalAlone) {
    // Without a source list there is nothing to copy, so the result is empty.
    EXPECT_FALSE(
        VariablesText::UnloadVariablesDataCopies("0:1", nullptr, false, VariableLocation::Global));
    // The text is applied to copies, and the live globals must still hold 12 and "Ada" afterwards.
    const auto copies = VariablesText::UnloadVariablesDataCopies("0:40|1:Bo", &Runtime().globalVars,
                                                                 false, VariableLocation::Global);
    ASSERT_TRUE(copies);
    EXPECT_EQ((*copies)[0].val, 40);
    EXPECT_EQ((*copies)[1].textVal, "Bo");
    EXPECT_EQ(Global(0).val, 12);
    EXPECT_EQ(Global(1).textVal, "Ada");
}

TEST_F(VariablesTextTest, AGlobalObjectIsSavedByItsEscapedName) {
    // The object's name contains both separators, so without escaping it would break into extra
    // fields and pieces.
    Global(3).SetGameObjectValue(Object("Odd:Name|x"));
    Global(4).floatVal = 6;
    const std::string text =
        VariablesText::CreateVariablesData(Runtime().globalVars, false, VariableLocation::Global);
    // The '|' on both sides of the expected part proves that the name stayed one piece and that
    // variable 4 starts right after it.
    EXPECT_NE(text.find("|3:Odd*COLON*Name*PIPE*x|4:6|"), std::string::npos) << text;

    // The pieces after the name still read as their own.
    Global(4).floatVal = 0;
    // Variable 4 is set to 0 just before, so the 6 can come only from the text. The load looks for
    // a prefab with the unescaped name, finds none, warns and leaves variable 3 as it was.
    VariablesText::UnloadVariablesData(text, Runtime().globalVars, false, VariableLocation::Global);
    EXPECT_EQ(Global(4).floatVal, 6.0f);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "Could not find Resources prefab with ID Odd:Name|x- cannot restore "
                              "variable Held value.  Is it placed in a Resources folder?"}));
    EXPECT_EQ(Global(3).GameObjectValue(), Object("Odd:Name|x")) << "a missing template keeps";

    VariablesText::UnloadVariablesData("3:Lamp", Runtime().globalVars, false,
                                       VariableLocation::Global);
    // A global's name is resolved to a template, even though the scene has an object called Lamp
    // too. The cast would give null for a scene object.
    const auto* lamp = dynamic_cast<const Engine::ObjectTemplate*>(Global(3).GameObjectValue());
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->name, "Lamp");
}

TEST_F(VariablesTextTest, SceneObjectsAreSavedByConstantIDAndTemplatesByName) {
    // Locals use two forms: the scene object is written as its constant ID 501, the template as
    // its name. The next load must tell the two apart from the text alone.
    Locals()[0].SetGameObjectValue(Object("Lamp"));
    Engine::ObjectTemplate* lamp =
        Engine::Assets().Load<Engine::ObjectTemplate>("SaveableData/Prefabs/Lamp");
    ASSERT_NE(lamp, nullptr);
    Locals()[1].SetGameObjectValue(lamp);
    EXPECT_EQ(LocalText(), "0:501|1:Lamp");

    // Both values are cleared first, so that finding them again proves that the load restored
    // them.
    Locals()[0].SetGameObjectValue(nullptr);
    Locals()[1].SetGameObjectValue(nullptr);
    LoadLocals("0:501|1:Lamp");
    EXPECT_EQ(Locals()[0].GameObjectValue(), Object("Lamp"));
    EXPECT_EQ(Locals()[1].GameObjectValue(), lamp);

    // The three pieces are applied in turn to the same variable, and none may clear the Lamp. Only
    // the ID 999 is looked up in vain and reported; 0 and "x" stand for no usable ID and pass
    // without a warning.
    LoadLocals("0:999|0:0|0:x");
    EXPECT_EQ(Locals()[0].GameObjectValue(), Object("Lamp"));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Could not find GameObject with ID 999 - "
                                                    "cannot restore variable Target value"}));
}

TEST_F(VariablesTextTest, AnObjectWithoutAConstantIDIsNotSaved) {
    Locals()[0].SetGameObjectValue(Object("Unmarked"));
    // The two empty forms differ: "0:" marks a value that could not be saved, while "1::" marks a
    // variable that held nothing. Loading the first leaves the variable alone, and loading the
    // second clears it.
    EXPECT_EQ(LocalText(), "0:|1::");
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "Cannot save the value of Local GameObject variable Target, because "
                              "the assigned object, 'Unmarked', has no Constant ID value."}));
}

TEST_F(VariablesTextTest, AVariableThatHeldNothingIsClearedByALoad) {
    EXPECT_EQ(LocalText(), "0::|1::");
    // Saved while both variables are empty, so that the text can be loaded again after an object
    // has been assigned.
    const std::string saved = LocalText();
    Locals()[0].SetGameObjectValue(Object("Lamp"));
    Global(3).SetGameObjectValue(Object("Lamp"));

    // "ID:" alone says nothing about the value, as older texts write it: the object stays.
    LoadLocals("0:");
    EXPECT_EQ(Locals()[0].GameObjectValue(), Object("Lamp"));
    // The second ':' in "0::" is what clears the object, in contrast to the "0:" loaded just
    // before.
    LoadLocals(saved);
    EXPECT_EQ(Locals()[0].GameObjectValue(), nullptr);
    EXPECT_EQ(Locals()[0].textVal, "");

    // Globals follow the same rule, although their objects are saved by name and not by constant
    // ID.
    VariablesText::UnloadVariablesData("3::", Runtime().globalVars, false,
                                       VariableLocation::Global);
    EXPECT_EQ(Global(3).GameObjectValue(), nullptr);
}

TEST_F(VariablesTextTest, AssignsAndExtractsTheGlobalsOfASave) {
    // An absent text is accepted, as when a save holds no variables.
    VariablesText::AssignVariables(std::nullopt, false);
    // Unlike UnloadVariablesData, this takes no list and writes straight to the runtime's globals.
    VariablesText::AssignVariables("0:5|1:Cy", false);
    EXPECT_EQ(Global(0).val, 5);
    EXPECT_EQ(Global(1).textVal, "Cy");

    Vela::SaveData saveData;
    saveData.mainData.runtimeVariablesData = "0:77";
    const Vela::FileFormatHandler_Json json;
    const std::string file = Vela::SaveFileText::Create(saveData, {}, json);
    // Extraction returns the file's variables as a separate list, so variable 0 is 77 there while
    // the live one keeps the 5 assigned above.
    const auto extracted = VariablesText::ExtractSaveFileVariables(file, 3, json);
    ASSERT_TRUE(extracted);
    EXPECT_EQ((*extracted)[0].val, 77);
    EXPECT_EQ(Global(0).val, 5);

    // The file was written as Json, so reading it as Binary fails. The result is empty, and the
    // warning quotes the save ID passed in, here 4.
    EXPECT_FALSE(
        VariablesText::ExtractSaveFileVariables(file, 4, Vela::FileFormatHandler_Binary()));
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"Cannot extract variable data from save file ID = 4"}));
}

}  // namespace
