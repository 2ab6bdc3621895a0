// Building objects from scene documents: fields, hierarchy, transforms, references, owned
// polymorphic objects, the value formats and their errors, and building over several steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonFile.h"
#include "engine/content/ObjectBuilder.h"
#include "tests/engine/RuntimeFixture.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace {

using namespace ContentTest;
using nlohmann::json;

// Builds objects and assets from JSON text or from files of the "good" folder, then checks both
// the resulting values and the problems reported. Build and BuildDoor wrap BuildObjects for short
// documents and collect problems in the shared `report`, which a test has to clear between cases.
// Assets and plain records go through JsonFieldReader directly, and the last test drives
// ObjectBuilder step by step.
class ContentLoadTest : public EngineTest::RuntimeFixture {
protected:
    void SetUp() override {
        RegisterTestTypes();
        RuntimeFixture::SetUp();
    }
    std::filesystem::path ContentRoot() const override { return DataDir("good"); }

    /// Builds a document given as text; problems land in `report`.
    BuiltObjects Build(const std::string& text) {
        // This local hides the member of the same name; only BuildDoor stores its result in the
        // member.
        BuiltObjects built;
        // The return value is ignored because many tests pass faulty documents and look at
        // `report` instead. The text itself must be valid JSON, since json::parse throws
        // otherwise.
        BuildObjects(json::parse(text), "scenes/Test.json", built, report);
        return built;
    }
    /// The one Door component of a one-object document with these fields.
    Door* BuildDoor(const std::string& fields) {
        // The object has id 1 and the component id 2, which the expected messages rely on. The
        // extra fields are appended after the component's id, so they are given without a leading
        // comma. The result stays in the member, and the next call replaces it, so don't keep a
        // Door pointer across calls.
        built = Build(R"({"objects": [{"id": 1, "name": "Door", "components": [{"type": "Door", )"
                      R"("id": 2)" +
                      (fields.empty() ? "" : ", " + fields) + "}]}]}");
        return built.roots.empty() ? nullptr : built.roots[0]->GetComponent<Door>();
    }

    ContentReport report;
    BuiltObjects built;
};

TEST_F(ContentLoadTest, SceneFileBuildsObjectsWithFieldsHierarchyAndReferences) {
    json document;
    ASSERT_TRUE(ReadJsonFile(DataDir("good") + "/scenes/Hall.json", document, report));
    BuiltObjects hall;
    ASSERT_TRUE(BuildObjects(document, "scenes/Hall.json", hall, report)) << report.ToString();

    // Door and Floor are the roots; Bulb is a child of Door, so it counts among the objects but
    // not the roots.
    ASSERT_EQ(hall.roots.size(), 2u);
    ASSERT_EQ(hall.objects.size(), 3u);
    SceneObject& door = *hall.roots[0];
    EXPECT_EQ(door.name, "Door");
    EXPECT_EQ(door.tag, "Exit");
    EXPECT_EQ(door.Layer(), 3);
    EXPECT_EQ(door.transform.LocalPosition(), (Vector3{0, 1, 2}));
    EXPECT_NEAR(door.transform.LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(door.transform.LocalScale(), (Vector3{2, 2, 2}));
    // Building only makes the objects; at this point they belong to no scene.
    EXPECT_EQ(door.GetScene(), nullptr);

    ASSERT_EQ(door.transform.ChildCount(), 1u);
    SceneObject& bulb = door.transform.Child(0)->Owner();
    EXPECT_EQ(bulb.name, "Bulb");
    EXPECT_FALSE(bulb.ActiveSelf());
    EXPECT_EQ(bulb.transform.LocalPosition(), (Vector3{0, 3, 0}));
    Lamp* lamp = bulb.GetComponent<Lamp>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_FLOAT_EQ(lamp->intensity, 0.5f);
    EXPECT_FALSE(lamp->Enabled());
    EXPECT_EQ(lamp->createCount, 0) << "building runs no hooks";

    Door* d = door.GetComponent<Door>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->code, 42);
    EXPECT_EQ(d->label, "front");
    EXPECT_EQ(d->offset, (Vector3{1, 2, 3}));
    EXPECT_EQ(d->mood, Mood::Cross);
    EXPECT_EQ(d->codes, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(d->target.Get(), &bulb) << "a ref to an object";
    EXPECT_EQ(d->lamp.Get(), lamp) << "a ref to an object, for a component field, takes its lamp";
    ASSERT_EQ(d->lamps.size(), 2u);
    EXPECT_EQ(d->lamps[0].Get(), lamp) << "a ref to a component";
    // The empty second entry keeps its place in the list, which is why the size is 2.
    EXPECT_FALSE(d->lamps[1]);
    // Compared by pointer: loading the same path again must give the very asset the field refers
    // to, not a second copy.
    EXPECT_EQ(d->sequence.Get(), Assets().Load<Sequence>("Sequences/Intro"));
    auto* say = dynamic_cast<SayStep*>(d->step.get());
    ASSERT_NE(say, nullptr);
    EXPECT_EQ(say->line, "hello");
    EXPECT_EQ(hall.roots[1]->name, "Floor");
}

TEST_F(ContentLoadTest, ValueFormats) {
    // Four numbers are read as the quaternion x, y, z, w; 0.7071068 is the sine and cosine of 45
    // degrees, so this is a quarter turn about z. The offset mixes a fraction, a whole number and
    // an exponent, and 1e2 must arrive as 100.
    Door* d = BuildDoor(R"("turn": [0, 0, 0.7071068, 0.7071068], "offset": [-1.5, 0, 1e2])");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(report.Empty()) << report.ToString();
    EXPECT_NEAR(d->turn.z, 0.7071068f, 1e-6f);
    EXPECT_EQ(d->offset, (Vector3{-1.5f, 0, 100}));

    Sequence* intro = Assets().Load<Sequence>("Sequences/Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->skippable);
    EXPECT_FLOAT_EQ(intro->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(intro->tint.g, 0.0f);
    // Colour bytes are divided by 255, so 128 gives about 0.502 and not exactly one half.
    EXPECT_NEAR(intro->tint.a, 128.0f / 255.0f, 1e-6f);
    ASSERT_EQ(intro->fade.keys.size(), 2u);
    EXPECT_FLOAT_EQ(intro->fade.keys[0].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(intro->fade.keys[1].inTangent, 2.0f);
    // JSON has no number for infinity, so the curve format needs its own way to write this
    // tangent, and the reader must turn it into a real infinity.
    EXPECT_TRUE(std::isinf(intro->fade.keys[1].outTangent));
    EXPECT_FLOAT_EQ(intro->area.width, 3.0f);
    EXPECT_FLOAT_EQ(intro->size.y, 6.0f);
    EXPECT_FLOAT_EQ(intro->weights.w, 4.0f);
    EXPECT_DOUBLE_EQ(intro->scale, 2.5);
    EXPECT_EQ(intro->mood, Mood::Cross);
}

// Each wrong value is reported naming the field and what it wanted, and the field keeps its
// default.
TEST_F(ContentLoadTest, WrongValuesAreReportedAndKeepDefaults) {
    struct Case {
        const char* fields;
        const char* expected;
    };
    // Each case holds one mistake. 3000000000 is whole but above the 32-bit maximum of 2147483647,
    // 1e300 is beyond a float's range, and true is not taken as 1. Four zeros have the right shape
    // for a quaternion but no length, so they describe no rotation. An id given as the string "11"
    // is refused as well.
    const Case cases[] = {
        {R"("code": 2.5)", "field 'code': expected a whole number (32-bit), got 2.5"},
        {R"("code": 3000000000)", "field 'code': expected a whole number"},
        {R"("code": true)", "field 'code': expected a whole number"},
        {R"("label": 5)", "field 'label': expected a string, got 5"},
        {R"("offset": [1, 2])", "field 'offset': expected [x, y, z], got [1,2]"},
        {R"("offset": [1, "2", 3])", "field 'offset': expected [x, y, z]"},
        {R"("offset": [1e300, 0, 0])", "field 'offset': expected [x, y, z]"},
        {R"("turn": [1, 2])", "field 'turn': expected [x, y, z, w] or Euler degrees [x, y, z]"},
        {R"("turn": [0, 0, 0, 0])", "field 'turn': [0, 0, 0, 0] is no rotation"},
        {R"("mood": "Cross")", "field 'mood': expected an enumeration value"},
        {R"("enabled": 1)", "field 'enabled': expected true or false, got 1"},
        {R"("codes": {"a": 1})", "field 'codes': expected an array"},
        {R"("codes": [1, "x"])", "field 'codes[1]': expected a whole number"},
        {R"("lamp": 11)", "field 'lamp': expected {\"ref\": id}, {\"asset\": \"path\"} or null"},
        {R"("lamp": {"ref": "11"})", "field 'lamp': expected a whole-number id"},
        {R"("lamp": {"handle": [1, 1]})", "field 'lamp': {\"handle\": ...} references only exist"},
        {R"("sequence": {"asset": "Props/Lantern"})",
         "field 'sequence': asset 'Props/Lantern' is a ObjectTemplate; the field wants a Sequence"},
        {R"("sequence": {"asset": "Missing/Thing"})", "field 'sequence': no asset 'Missing/Thing'"},
        {R"("step": {"line": "x"})", "field 'step': expected {\"type\": \"TypeName\", ...}"},
        {R"("step": {"type": "Nope"})", "field 'step': unknown type 'Nope'"},
        {R"("step": {"type": "Lamp"})", "field 'step': type 'Lamp' is not a Step"},
        {R"("step": {"type": "SayStep", "volume": 3})", "field 'step.volume': unknown field"},
        {R"("colour": "red")", "field 'colour': unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // All cases share the member report, so without this the count below would include the
        // problems of earlier cases.
        report.Clear();
        Door* d = BuildDoor(c.fields);
        ASSERT_NE(d, nullptr);
        // The prefix is the same for each case and pins down file, object and component with their
        // ids; the table holds only the part from the field name on.
        EXPECT_TRUE(report.Contains(
            std::string("scenes/Test.json: object 'Door' (id 1), component 'Door' (id 2), ") +
            c.expected))
            << report.ToString();
        // One mistake must give one message; a rejected value may not set off others.
        EXPECT_EQ(report.Count(), 1u) << report.ToString();
        // No case gives code, label, offset, lamp or enabled a valid value, so each of them must
        // still hold its default, whichever field the case was about.
        EXPECT_EQ(d->code, 0);
        EXPECT_EQ(d->label, "");
        EXPECT_EQ(d->offset, Vector3{});
        EXPECT_FALSE(d->lamp);
        EXPECT_TRUE(d->Enabled());
    }
}

// Plain records, as the settings files, layers and input scripts declare them: an optional field
// may be left out or null, and one given a value of the wrong kind is reported and stays empty.
TEST_F(ContentLoadTest, PlainRecordsWithOptionalFields) {
    // A plain struct without a base class and with a non-virtual VisitFields, which is all that
    // ReadRecord asks of it here. The optionals are nested in `names` so that a list left out can
    // be told from a null entry inside a list.
    struct Entry {
        std::optional<int32_t> count;
        std::optional<std::vector<std::optional<std::string>>> names;
        std::optional<Ending> ending;
        Color tint;
        void VisitFields(FieldVisitor& v) {
            v.Field("count", count);
            v.Field("names", names);
            v.Field("ending", ending);
            v.Field("tint", tint);
        }
    };
    struct Case {
        const char* text;
        const char* problems;  // the report's lines, "" for none
        bool count, names, ending;
    };
    // In the fourth case the faults lie inside a value: a bad list entry or an unknown key is
    // reported, but `names` and `ending` still hold a value. In the last case the whole value is
    // of the wrong kind, so each optional stays empty. The colour there fails because it lacks the
    // leading "#".
    const Case cases[] = {
        {R"({})", "", false, false, false},
        {R"({"count": null, "names": null, "ending": null})", "", false, false, false},
        {R"({"count": 3, "names": ["a", null], "ending": {"skip": 2}, "tint": "#FF8000"})", "",
         true, true, true},
        {R"({"names": ["a", 5], "ending": {"skip": 1, "far": 0}})",
         "input.json: entry, field 'names[1]': expected a string, got 5\n"
         "input.json: entry, field 'ending.far': unknown field\n",
         false, true, true},
        {R"({"count": "x", "names": "a", "ending": 4, "tint": "FF8000"})",
         "input.json: entry, field 'count': expected a whole number (32-bit), got \"x\"\n"
         "input.json: entry, field 'names': expected an array, got \"a\"\n"
         "input.json: entry, field 'ending': expected an object, got 4\n"
         "input.json: entry, field 'tint': expected [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\", "
         "got \"FF8000\"\n",
         false, false, false},
    };
    for (const Case& c : cases) {
        Entry entry;
        ContentReport problems;
        // ReadRecord returns true exactly when it reported nothing.
        EXPECT_EQ(JsonFieldReader::ReadRecord(json::parse(c.text), entry, "input.json", "entry",
                                              problems),
                  std::string(c.problems).empty())
            << c.text;
        // The whole text is compared, so the order of the problems and the newline after each one
        // matter too.
        EXPECT_EQ(problems.ToString(), c.problems) << c.text;
        EXPECT_EQ(entry.count.has_value(), c.count) << c.text;
        EXPECT_EQ(entry.names.has_value(), c.names) << c.text;
        EXPECT_EQ(entry.ending.has_value(), c.ending) << c.text;
    }
    Entry entry;
    ContentReport problems;
    // Reads the fully valid third case again to check its values. It is picked by position, so a
    // case inserted before it shifts this index.
    JsonFieldReader::ReadRecord(json::parse(cases[2].text), entry, "input.json", "entry", problems);
    EXPECT_EQ(*entry.count, 3);
    EXPECT_EQ(*entry.names, (std::vector<std::optional<std::string>>{"a", std::nullopt}));
    EXPECT_EQ(entry.ending->skip, 2);
    // "#FF8000" gives 255/255 = 1, 128/255 and 0; with no alpha digits in the text, alpha becomes
    // 1.
    EXPECT_EQ(entry.tint, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
}

TEST_F(ContentLoadTest, ReferenceProblemsNameTheFieldPath) {
    // Id 99 exists nowhere. Ids 1 and 3 are objects without a Lamp, so a Lamp field cannot use
    // them. B comes after A in the document, yet the message knows what id 3 is: references are
    // resolved only once the objects exist.
    Build(R"({"objects": [
        {"id": 1, "name": "A", "components": [
            {"type": "Door", "id": 2, "lamp": {"ref": 99}, "lamps": [{"ref": 1}, {"ref": 3}],
             "target": {"ref": 2}}]},
        {"id": 3, "name": "B"}]})");
    EXPECT_TRUE(
        report.Contains("object 'A' (id 1), component 'Door' (id 2), field 'lamp': "
                        "dangling reference {\"ref\": 99}"))
        << report.ToString();
    EXPECT_TRUE(
        report.Contains("field 'lamps[1]': reference {\"ref\": 3} names a SceneObject; "
                        "the field wants a Lamp"))
        << report.ToString();
    EXPECT_TRUE(report.Contains("field 'lamps[0]': reference {\"ref\": 1} names a SceneObject"));
    // A field that wants an object may name one of its components: the component's object.
    EXPECT_EQ(report.Count(), 3u) << report.ToString();
}

TEST_F(ContentLoadTest, ObjectLevelProblems) {
    // Id 5 is used three times: by One, by its Lamp and by Two. The first user keeps it, so two
    // duplicates are reported. The nested child has no id and an unusable name.
    BuiltObjects objects = Build(R"({"objects": [
        {"id": 5, "name": "One", "layer": 40, "wings": 2, "components": [{"type": "Ghost"},
            {"type": "Sequence"}, {"type": "Lamp", "id": 5}]},
        {"id": 5, "name": "Two", "children": [{"name": 3}]},
        7
    ], "extra": true})");
    // Where an object has no usable name, the message locates it by its place in the document, as
    // in objects[1].children[0].
    const char* expected[] = {
        "scenes/Test.json: field 'extra': unknown field",
        "object 'One' (id 5), field 'layer': layer 40 is not in 0..31",
        "object 'One' (id 5), field 'wings': unknown field",
        "object 'One' (id 5), field 'components[0]': unknown component type 'Ghost'",
        "object 'One' (id 5), field 'components[1]': 'Sequence' is not a component type",
        ("object 'One' (id 5), component 'Lamp' (id 5), field 'id': duplicate id 5 (already used "
         "by object 'One' (id 5))"),
        "object 'Two' (id 5), field 'id': duplicate id 5",
        "object at objects[1].children[0], field 'name': expected a string, got 3",
        "field 'objects[2]': expected an object, got 7",
    };
    for (const char* line : expected) {
        EXPECT_TRUE(report.Contains(line)) << line << "\n" << report.ToString();
    }
    EXPECT_EQ(report.Count(), std::size(expected)) << report.ToString();
    // Building goes on past every problem.
    ASSERT_EQ(objects.roots.size(), 2u);
    // One, Two and the child with the bad name are built; the number 7 makes no object.
    EXPECT_EQ(objects.objects.size(), 3u);
    // Only the Lamp remains, in spite of its duplicate id: Ghost is unknown, and Sequence is
    // registered but is no component.
    EXPECT_EQ(objects.roots[0]->Components().size(), 1u);
}

TEST_F(ContentLoadTest, OwnedPolymorphicListsAndInternalReferences) {
    Sequence* intro = Assets().Load<Sequence>("Sequences/Intro");
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->steps.size(), 2u);
    // The slots are typed as Step, so the casts show that each entry was built as the type it
    // names.
    auto* wait = dynamic_cast<WaitStep*>(intro->steps[0].get());
    auto* say = dynamic_cast<SayStep*>(intro->steps[1].get());
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(say, nullptr);
    EXPECT_EQ(wait->id, 7);
    EXPECT_FLOAT_EQ(wait->seconds, 2.0f);
    EXPECT_EQ(say->line, "hi");
    // References inside an asset reach the steps of that same asset. They work from a field of
    // another step and, below, from a plain struct held in a list.
    EXPECT_EQ(say->next.Get(), wait);
    ASSERT_EQ(intro->endings.size(), 1u);
    EXPECT_EQ(intro->endings[0].skipStep.Get(), wait);

    // A registered type the slot does not take is refused; the rest of the list still loads.
    Sequence refused;
    ContentReport problems;
    // The result is false as soon as there is any problem, but the target is filled with whatever
    // was usable.
    EXPECT_FALSE(JsonFieldReader::ReadObject(
        json::parse(R"({"steps": [{"type": "Stranger"}, {"type": "WaitStep", "seconds": 4},
                                  null, {"type": "Ghost"}]})"),
        refused, "Resources/Test.json", "asset 'Test'", problems));
    EXPECT_TRUE(problems.Contains(
        "Resources/Test.json: asset 'Test', field 'steps[0]': type 'Stranger' is not a Step"))
        << problems.ToString();
    EXPECT_TRUE(problems.Contains("field 'steps[3]': unknown type 'Ghost'"));
    EXPECT_EQ(problems.Count(), 2u);
    // A refused entry still takes its place, so the WaitStep stays at index 1 and the size is 4.
    // The null at index 2 is a valid empty slot, which is why only two problems are counted.
    ASSERT_EQ(refused.steps.size(), 4u);
    EXPECT_EQ(refused.steps[0], nullptr);
    ASSERT_NE(dynamic_cast<WaitStep*>(refused.steps[1].get()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<WaitStep*>(refused.steps[1].get())->seconds, 4.0f);
    EXPECT_EQ(refused.steps[2], nullptr);
}

TEST_F(ContentLoadTest, NestedFieldPathsInProblems) {
    Sequence target;
    ContentReport problems;
    // No step here has an id of 4 or 9, so both references dangle. Paths join list indices,
    // counted from 0, and field names with dots. The first ending is valid and must add nothing to
    // the count.
    JsonFieldReader::ReadObject(
        json::parse(R"({"endings": [{"skip": 1}, {"skipStep": {"ref": 4}, "jump": 1}],
                        "steps": [{"type": "SayStep", "next": {"ref": 9}}]})"),
        target, "Resources/Test.json", "asset 'Test'", problems);
    EXPECT_TRUE(problems.Contains("field 'endings[1].skipStep': dangling reference {\"ref\": 4}"))
        << problems.ToString();
    EXPECT_TRUE(problems.Contains("field 'endings[1].jump': unknown field"));
    EXPECT_TRUE(problems.Contains("field 'steps[0].next': dangling reference {\"ref\": 9}"));
    EXPECT_EQ(problems.Count(), 3u);
}

TEST_F(ContentLoadTest, BuildsIncrementallyWithProgress) {
    json document = {{"objects", json::array()}};
    for (int i = 0; i < 4; ++i) {
        // The outer braces of "components" and "children" make arrays of one object. Ids run 1..4
        // while targets run 4..1, so Root0 and Root1 refer forwards, to Root3 and Root2, and the
        // other two refer back.
        document["objects"].push_back(
            {{"id", i + 1},
             {"name", "Root" + std::to_string(i)},
             {"components", {{{"type", "Door"}, {"target", {{"ref", 4 - i}}}}}},
             {"children", {{{"name", "Child" + std::to_string(i)}}}}});
    }
    ObjectBuilder builder(document, "scenes/Big.json");
    EXPECT_FLOAT_EQ(builder.Progress(), 0.0f);
    // The argument limits how many objects one call builds. Four roots and four children make 8,
    // so the calls build 3, 3 and 2, and only the last returns true.
    EXPECT_FALSE(builder.Step(3));
    // Progress is the share of objects built, children included: 3 / 8 = 0.375.
    EXPECT_NEAR(builder.Progress(), 3.0f / 8.0f, 1e-6f);
    EXPECT_FALSE(builder.Step(3));
    EXPECT_TRUE(builder.Step(3));
    EXPECT_FLOAT_EQ(builder.Progress(), 1.0f);
    // Take is called only after a Step has returned true; the report can still be read afterwards.
    BuiltObjects objects = builder.Take();
    EXPECT_TRUE(builder.Report().Empty()) << builder.Report().ToString();
    ASSERT_EQ(objects.roots.size(), 4u);
    ASSERT_EQ(objects.objects.size(), 8u);
    // Parents come before their children; references resolve across steps, forwards too.
    EXPECT_EQ(objects.objects[1]->name, "Child0");
    // Root0 was built in the first step and Root3 in the last, so this link could only be made at
    // the end.
    EXPECT_EQ(objects.roots[0]->GetComponent<Door>()->target.Get(), objects.roots[3]);
}

}  // namespace
