// The variable record: PopUp clamping, change events, display text, copies between types,
// backups and unique IDs.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "tests/velakit/variables/VariablesFixture.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/LanguageQueries.h"

namespace {

using Vela::GVar;
using Vela::VariableLocation;
using Vela::VariableType;

// Exercises one variable record at a time: setting it, showing it as text, copying it into another
// type, and backing it up. A test makes a variable of some type, fills its fields directly or
// through setters, and reads back the stored number, the display text or the count of change
// events. The fixture supplies the global variables, the shared label sets and that count. Filling
// a field directly skips the setter's checks and events, which lets a test choose its starting
// state.
class GVarTest : public VelaTest::VariablesFixture {};

TEST_F(GVarTest, PopUpIntegerIsClampedToItsLabels) {
    struct Case {
        int32_t set;
        int32_t stored;
    };
    // Three labels have the indices 0 to 2, so 7 is stored as 2 and -4 as 0. INT_MIN covers the
    // far end of the type.
    for (Case c : {Case{7, 2}, Case{-4, 0}, Case{1, 1}, Case{INT_MIN, 0}}) {
        GVar v = Make(VariableType::PopUp);
        v.popUps = {"A", "B", "C"};
        v.SetIntegerValue(c.set);
        EXPECT_EQ(v.val, c.stored) << c.set;
    }
    // The shared label set of the manager counts instead of the own labels.
    GVar& weather = Global(5);
    // The highest index in the shared set is 1, so 5 is stored as 1, which reads "Rain".
    weather.SetIntegerValue(5);
    EXPECT_EQ(weather.val, 1);
    EXPECT_EQ(weather.GetValue(), "Rain");
}

TEST_F(GVarTest, PopUpWithoutLabelsStoresZeroAndWarns) {
    Engine::LogCapture log;
    for (int32_t popUpID : {0, 9}) {  // no own labels; a shared set that does not exist
        GVar v = Make(VariableType::PopUp);
        v.popUpID = popUpID;
        v.SetIntegerValue(3);
        EXPECT_EQ(v.val, 0);
        EXPECT_EQ(v.GetNumPopUpValues(), 0);
    }
    // One warning for each of the two variables, so setting the value and asking for the number of
    // labels log only once between them.
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 2u);
}

TEST_F(GVarTest, ChangeEventOnlyWhenTheValueChanges) {
    Engine::SceneObject* first = World().CreateObject("First");
    Engine::SceneObject* second = World().CreateObject("Second");
    // The two objects are handed to each setter as arguments because a lambda that captures cannot
    // become a plain function pointer. The first is the object the variable already holds, and the
    // second is a different one.
    struct Case {
        const char* what;
        VariableType type;
        void (*set)(GVar&, Engine::Object*, Engine::Object*);
        int events;
    };
    // Whole numbers and text count as changed on any difference. Floats and vectors allow a small
    // tolerance, so moving from 0 to FLT_EPSILON raises no event, while moving to 0.01 does.
    const Case cases[] = {
        {"same int", VariableType::Integer, [](GVar& v, auto, auto) { v.SetIntegerValue(0); }, 0},
        {"new int", VariableType::Integer, [](GVar& v, auto, auto) { v.SetIntegerValue(4); }, 1},
        {"bool true", VariableType::Boolean, [](GVar& v, auto, auto) { v.SetBooleanValue(true); },
         1},
        {"bool false", VariableType::Boolean, [](GVar& v, auto, auto) { v.SetBooleanValue(false); },
         0},
        {"float within tolerance", VariableType::Float,
         [](GVar& v, auto, auto) { v.SetFloatValue(FLT_EPSILON); }, 0},
        {"float apart", VariableType::Float, [](GVar& v, auto, auto) { v.SetFloatValue(0.01f); },
         1},
        {"same text", VariableType::String, [](GVar& v, auto, auto) { v.SetTextValue(""); }, 0},
        {"new text", VariableType::String, [](GVar& v, auto, auto) { v.SetTextValue("x"); }, 1},
        {"vector within tolerance", VariableType::Vector3,
         [](GVar& v, auto, auto) {
             v.SetVector3Value({FLT_EPSILON, 0, 0});
         },
         0},
        {"vector apart", VariableType::Vector3,
         [](GVar& v, auto, auto) {
             v.SetVector3Value({0, 1, 0});
         },
         1},
        {"same object", VariableType::GameObject,
         [](GVar& v, Engine::Object* a, auto) { v.SetGameObjectValue(a); }, 0},
        {"other object", VariableType::GameObject,
         [](GVar& v, auto, Engine::Object* b) { v.SetGameObjectValue(b); }, 1},
    };
    for (const Case& c : cases) {
        GVar v = Make(c.type);
        // Written straight to the field, so that the object cases start out holding the first
        // object without an event of their own.
        v.gameObjectVal = first;
        // Cases share the label "Test", so the count must start afresh each time. A label without
        // events is missing from the map, and looking it up gives 0.
        changeCount.clear();
        c.set(v, first, second);
        EXPECT_EQ(changeCount["Test"], c.events) << c.what;
    }
    GVar v = Make(VariableType::GameObject);
    // Setting an object also stores its name as the text value, and setting null empties that text
    // again.
    v.SetGameObjectValue(second);
    EXPECT_EQ(v.textVal, "Second");
    v.SetGameObjectValue(nullptr);
    EXPECT_EQ(v.textVal, "");
}

TEST_F(GVarTest, DisplayTextPerType) {
    Engine::SceneObject* box = World().CreateObject("Box");
    struct Case {
        VariableType type;
        void (*fill)(GVar&, Engine::Object*);
        std::string text;
    };
    // Numbers show in their short form: 0.1f reads "0.1" although a float cannot hold that value
    // exactly, and whole vector parts have no decimals. A variable without an object shows empty
    // text.
    const Case cases[] = {
        {VariableType::Boolean, [](GVar& v, auto) { v.val = 1; }, "True"},
        {VariableType::Boolean, [](GVar& v, auto) { v.val = 0; }, "False"},
        {VariableType::Integer, [](GVar& v, auto) { v.val = -12; }, "-12"},
        {VariableType::Float, [](GVar& v, auto) { v.floatVal = 0.1f; }, "0.1"},
        {VariableType::String, [](GVar& v, auto) { v.textVal = "Hi"; }, "Hi"},
        {VariableType::PopUp,
         [](GVar& v, auto) {
             v.popUps = {"A", "B"};
             v.val = 1;
         },
         "B"},
        {VariableType::Vector3,
         [](GVar& v, auto) {
             v.vector3Val = {1, 2.5f, -3};
         },
         "(1, 2.5, -3)"},
        {VariableType::GameObject, [](GVar& v, Engine::Object* o) { v.gameObjectVal = o; }, "Box"},
        {VariableType::GameObject, [](GVar&, auto) {}, ""},
    };
    for (const Case& c : cases) {
        GVar v = Make(c.type);
        c.fill(v, box);
        EXPECT_EQ(v.GetValue(), c.text) << Vela::VariableTypeName(c.type);
    }
}

TEST_F(GVarTest, PopUpLabelsAndTranslations) {
    GVar v = Make(VariableType::PopUp);
    v.popUps = {"Red", "Green"};
    // An index outside the labels, on either side, gives empty text and is not clamped as a stored
    // value would be.
    EXPECT_EQ(v.GetPopUpForIndex(-1, 0), "");
    EXPECT_EQ(v.GetPopUpForIndex(2, 0), "");
    EXPECT_EQ(v.GetPopUpsString(), "Red]Green");
    // One translation entry holds all the labels of a language, joined by "]". Language 1 reads
    // the first entry, so index 1 gives "Gruen".
    v.runtimeTranslations = {"Rot]Gruen"};
    EXPECT_EQ(v.GetPopUpForIndex(1, 1), "Gruen");
    EXPECT_EQ(v.GetPopUpForIndex(2, 1), "");
    EXPECT_EQ(v.GetPopUpForIndex(1, 2), "Green");  // no second translation

    GVar s = Make(VariableType::String);
    s.textVal = "Hello";
    s.runtimeTranslations = {"Hallo"};
    EXPECT_EQ(s.GetValue(1), "Hallo");
    // The translation is still stored, but with the switch off the original text is shown in
    // language 1 too.
    s.canTranslate = false;
    EXPECT_EQ(s.GetValue(1), "Hello");
}

TEST_F(GVarTest, TranslationsComeFromTheLanguageQueries) {
    // Each line answers with its own number, so the text proves which line ID was asked for: 40
    // gives "T40".
    Vela::LanguageQueries::Current().lineTranslations = [](int32_t line) {
        return std::vector<std::string>{"T" + std::to_string(line)};
    };
    GVar s = Make(VariableType::String);
    s.SetStringValue("Hello", 40);
    EXPECT_EQ(s.textValLineID, 40);
    EXPECT_EQ(s.GetValue(1), "T40");

    // Taken as a copy, so creating translations here leaves the global variable as it was.
    GVar shared = Global(5);  // names shared set 1, whose line is -1
    shared.CreateRuntimeTranslations();
    EXPECT_TRUE(shared.runtimeTranslations.empty());
    GVar own = Make(VariableType::PopUp);
    own.popUps = {"A"};
    own.popUpsLineID = 7;
    own.CreateRuntimeTranslations();
    EXPECT_EQ(own.runtimeTranslations, std::vector<std::string>{"T7"});
}

TEST_F(GVarTest, CopyFromVariableConvertsBetweenTypes) {
    struct Case {
        const char* what;
        VariableType from;
        void (*fill)(GVar&);
        VariableType to;
        std::string expected;  // the target's display text
    };
    // Text is read as a number first and then brought into the target's range, so "1e300" becomes
    // the largest float and "1e30" the largest int. Fractions are cut off towards zero, which
    // makes -7.9 into -7. Text that is not a number gives 0, and so does NaN when the target is an
    // Integer.
    const Case cases[] = {
        {"text 2.5 to float", VariableType::String, [](GVar& v) { v.textVal = "2.5"; },
         VariableType::Float, "2.5"},
        {"text abc to float", VariableType::String, [](GVar& v) { v.textVal = "abc"; },
         VariableType::Float, "0"},
        {"huge text to float", VariableType::String, [](GVar& v) { v.textVal = "1e300"; },
         VariableType::Float, "3.4028235e+38"},
        {"text -7.9 to int", VariableType::String, [](GVar& v) { v.textVal = "-7.9"; },
         VariableType::Integer, "-7"},
        {"text 1e30 to int", VariableType::String, [](GVar& v) { v.textVal = "1e30"; },
         VariableType::Integer, "2147483647"},
        {"text NaN to int", VariableType::String, [](GVar& v) { v.textVal = "NaN"; },
         VariableType::Integer, "0"},
        {"float -3.7 to int", VariableType::Float, [](GVar& v) { v.floatVal = -3.7f; },
         VariableType::Integer, "-3"},
        {"float -1e30 to int", VariableType::Float, [](GVar& v) { v.floatVal = -1e30f; },
         VariableType::Integer, "-2147483648"},
        {"float NaN to int", VariableType::Float, [](GVar& v) { v.floatVal = NAN; },
         VariableType::Integer, "0"},
        {"int to float", VariableType::Integer, [](GVar& v) { v.val = 5; }, VariableType::Float,
         "5"},
        {"bool to int", VariableType::Boolean, [](GVar& v) { v.val = 1; }, VariableType::Integer,
         "1"},
        {"int to popup clamps", VariableType::Integer, [](GVar& v) { v.val = 9; },
         VariableType::PopUp, "C"},
        {"popup to text", VariableType::PopUp,
         [](GVar& v) {
             v.popUps = {"X", "Y"};
             v.val = 1;
         },
         VariableType::String, "Y"},
        {"float to text", VariableType::Float, [](GVar& v) { v.floatVal = 0.25f; },
         VariableType::String, "0.25"},
        {"vector to vector", VariableType::Vector3,
         [](GVar& v) {
             v.vector3Val = {1, 2, 3};
         },
         VariableType::Vector3, "(1, 2, 3)"},
    };
    for (const Case& c : cases) {
        GVar source = Make(c.from);
        c.fill(source);
        GVar target = Make(c.to);
        // Each target gets these labels, but only the PopUp one needs them: a copied 9 is clamped
        // to index 2, which reads "C".
        target.popUps = {"A", "B", "C"};
        target.CopyFromVariable(source, VariableLocation::Local);
        EXPECT_EQ(target.GetValue(), c.expected) << c.what;
    }

    Engine::SceneObject* key = World().CreateObject("Key");
    GVar holder = Make(VariableType::GameObject);
    holder.SetGameObjectValue(key);
    GVar copy = Make(VariableType::GameObject);
    copy.CopyFromVariable(holder, VariableLocation::Local);
    // The copy refers to the same object and also takes over its name as text.
    EXPECT_EQ(copy.GameObjectValue(), key);
    EXPECT_EQ(copy.textVal, "Key");
}

TEST_F(GVarTest, CopiedTextTakesTheSourceTranslations) {
    GVar text = Make(VariableType::String);
    text.textVal = "Yes";
    text.runtimeTranslations = {"Ja", "Oui"};
    GVar mood = Make(VariableType::PopUp);
    mood.popUps = {"Calm", "Glad"};
    mood.val = 1;
    // A single entry for language 1, with both labels in it. Copied into a String, only the label
    // at the source's index 1 is wanted, "Froh".
    mood.runtimeTranslations = {"Ruhig]Froh"};

    GVar target = Make(VariableType::String);
    target.CopyFromVariable(text, VariableLocation::Local);
    EXPECT_EQ(target.GetValue(2), "Oui");
    // The target still holds translations from the first copy, and they must be replaced. If they
    // stayed, language 1 would give "Ja" here.
    target.CopyFromVariable(mood, VariableLocation::Local);
    EXPECT_EQ(target.GetValue(0), "Glad");
    EXPECT_EQ(target.GetValue(1), "Froh");
    text.canTranslate = false;
    // A source that cannot be translated must also clear what the target took from the copy
    // before, or language 1 would still read "Froh".
    target.CopyFromVariable(text, VariableLocation::Local);
    EXPECT_EQ(target.GetValue(1), "Yes");
}

TEST_F(GVarTest, BackupRestoresOnlyTheNumbers) {
    GVar v = Make(VariableType::Integer);
    v.val = 3;
    v.floatVal = 1.5f;
    v.BackupValue();
    v.val = 8;
    v.floatVal = 4;
    v.textVal = "changed";
    // Emptied just before the restore, so an event found afterwards could only come from it.
    // Restoring is expected to raise none, even though the number goes from 8 back to 3.
    changeCount.clear();
    v.RestoreBackupValue();
    EXPECT_EQ(v.val, 3);
    EXPECT_EQ(v.floatVal, 1.5f);
    EXPECT_EQ(v.textVal, "changed");
    EXPECT_TRUE(changeCount.empty());
}

TEST(GVarIDs, FirstFreeIDWalkingAscendingIDs) {
    struct Case {
        std::vector<int32_t> existing;
        int32_t id;
    };
    // The result is the lowest ID not in use. With 0, 2 and 3 taken, 0 is passed over and 1 is
    // free. With 1 and 2 taken, 0 is free at once.
    for (const Case& c : {Case{{}, 0}, Case{{0, 1, 2}, 3}, Case{{0, 2, 3}, 1}, Case{{1, 2}, 0}}) {
        GVar v(c.existing);
        EXPECT_EQ(v.id, c.id);
        // Labels count from 1, so ID 3 is named "Variable 4".
        EXPECT_EQ(v.label, "Variable " + std::to_string(c.id + 1));
    }
}

}  // namespace
