// The content check: every problem of a broken content folder, each naming its file, object and
// field; a clean folder passes; hostile files are reported, never crash.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentCheck.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace {

using namespace ContentTest;

// Runs whole content folders through CheckContent and ReadBuildList and compares the resulting
// ContentReport with expected text. The "good" and "broken" cases read folders of the test data;
// the empty-list and hostile cases write their own under TempDir and remove them at the end.
// Content names types such as Door by string, so SetUp registers them before any check runs.
class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
};

TEST_F(ContentCheckTest, CleanContentHasNoProblems) {
    const ContentReport report = CheckContent(DataDir("good"));
    EXPECT_TRUE(report.Empty()) << report.ToString();
}

// The list is matched both ways: each expected line must be in the report, and the counts must
// agree. A new message from the checker therefore fails here until it is added to the list.
TEST_F(ContentCheckTest, ReportsEveryProblemOfBrokenContent) {
    const ContentReport report = CheckContent(DataDir("broken"));
    // Entries are matched as fragments. The one for Truncated.json stops after the byte position,
    // which keeps the parser's own wording out of the test.
    const char* expected[] = {
        // The build list.
        "scenes.json: scene 'Gone' (index 1), field 'file': scene file 'scenes/Gone.json' not "
        "found",
        "scenes.json: scene 'Twin' (index 1), field 'index': duplicate index 1 (already scene "
        "'Gone')",
        "scenes.json: field 'scenes': build indices must run 0..2 without gaps; index 2 is "
        "missing",
        // A scene with one of each kind of mistake.
        "scenes/Bad.json: object 'Door' (id 7), component 'Door' (id 8), field 'code': expected "
        "a whole number (32-bit), got \"seven\"",
        "scenes/Bad.json: object 'Door' (id 7), component 'Door' (id 8), field 'lamp': dangling "
        "reference {\"ref\": 99}",
        "scenes/Bad.json: object 'Door' (id 7), component 'Door' (id 8), field 'colour': unknown "
        "field",
        "scenes/Bad.json: object 'Door' (id 7), component 'Door' (id 8), field 'step': type "
        "'Stranger' is not a Step",
        "scenes/Bad.json: object 'Door' (id 7), field 'components[1]': unknown component type "
        "'Ghost'",
        "scenes/Bad.json: object 'Twin' (id 7), field 'id': duplicate id 7 (already used by "
        "object 'Door' (id 7))",
        "scenes/Bad.json: object 'Holder' (id 12), component 'Door', field 'sequence': no asset "
        "'Nowhere' (Resources/Nowhere.json not found)",
        "scenes/Bad.json: object 'Holder' (id 12), component 'Door', field 'codes[1]': expected a "
        "whole number (32-bit), got 2.5",
        "scenes/Truncated.json: broken JSON at byte 38: ",
        // Resources.
        "Resources/Notes.txt: not a content file",
        "Resources/List.json: not a data asset",
        "Resources/Unknown.json: field 'type': unknown type 'Nope'",
        "Resources/Component.json: field 'type': 'Lamp' is a component type",
        "Resources/Pair.json: field 'objects': a template holds exactly one root object, this one "
        "has 2",
        "Resources/Huge.json: broken JSON: number overflow",
        // The input settings: a key name the window would not know.
        "input.json: buttons[0] 'Jump', field 'keys[1]': unknown key name 'hyperspace'; left out",
    };
    for (const char* line : expected) {
        EXPECT_TRUE(report.Contains(line)) << line << "\n" << report.ToString();
    }
    // The entry that repeats an index is left out, so Bad.json is read once.
    EXPECT_EQ(report.Count(), std::size(expected)) << report.ToString();
}

TEST_F(ContentCheckTest, BuildListEntries) {
    std::vector<BuildListEntry> entries;
    ContentReport report;
    // A list with faulty entries still counts as read, so this is true; false is for a list that
    // cannot be read, as with the "missing" folder below.
    ASSERT_TRUE(ReadBuildList(DataDir("broken"), entries, report));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Bad");
    EXPECT_EQ(entries[1].file, "scenes/Gone.json");
    // The broken list has indices 0, 1, 1 and 3. Twin's repeated 1 is left out, which leaves three
    // entries that should run 0..2; having 3 in place of 2 is the gap the report names.
    EXPECT_EQ(entries[2].index, 3);

    report.Clear();
    EXPECT_FALSE(ReadBuildList(DataDir("missing"), entries, report));
    EXPECT_TRUE(report.Contains("scenes.json: file not found")) << report.ToString();

    // A list without a scene the game could start with.
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / "content_check_empty";
    std::filesystem::create_directories(root);
    // Two ways to end up with no usable scene: an empty array, and an entry that has a name but no
    // file. Both must give the same message.
    for (const char* list : {R"({"scenes": []})", R"({"scenes": [{"name": "NoFile"}]})"}) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before CheckContent opens the file.
        std::ofstream(root / "scenes.json", std::ios::binary) << list;
        const ContentReport empty = CheckContent(root);
        EXPECT_TRUE(empty.Contains(
            "scenes.json: field 'scenes': no usable scene: the game has none to start with"))
            << list << "\n"
            << empty.ToString();
    }
    std::filesystem::remove_all(root);
}

// Hostile files: the check reports something for each and never crashes.
TEST_F(ContentCheckTest, SurvivesHostileFiles) {
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / "content_check_hostile";
    // Clears what a run that stopped before its own cleanup may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "Resources");
    auto write = [&](const std::string& file, const std::string& text) {
        // Binary mode writes the bytes unchanged, which the invalid UTF-8 and control characters
        // below depend on.
        std::ofstream(root / file, std::ios::binary) << text;
    };
    // Objects nested deeper than the builder takes, steps nested past the reader's limit, and a
    // field nested far past what the parser lets through.
    auto nest = [](std::string head, const std::string& open, const std::string& close, int n) {
        // The head leaves one array open, which the final "]}" closes together with its object.
        // With n = 2 the text is head, open, open, close, close, "]}".
        for (int i = 0; i < n; ++i) {
            head += open;
        }
        for (int i = 0; i < n; ++i) {
            head += close;
        }
        return head + "]}";
    };
    // Each child adds an object and an array, so 120 children make 2 + 240 = 242 levels. That
    // stays under the parser's 256, so it is the builder's limit of 100 objects that gets tested.
    const std::string deepChildren =
        nest(R"({"objects": [)", R"({"name": "n", "children": [)", "]}", 120);
    // Likewise 2 + 200 = 202 levels of JSON: the parser accepts them and the reader's limit of 64
    // has to stop the steps.
    const std::string deepSteps = nest(R"({"type": "Sequence", "steps": [)",
                                       R"({"type": "GroupStep", "inner": [)", "]}", 100);
    const std::string deepField = R"({"objects": [{"name": "n", "layer": )" +
                                  std::string(100000, '[') + std::string(100000, ']') + "}]}";

    // In HugeNumbers, 18446744073709551615 is the largest unsigned 64-bit value, more than a
    // signed one holds; 1e38 still fits a float, while -1e39 and 1e300 do not. In Junk, the escape
    // \x02 ends before the "g" because that is no hex digit.
    const std::pair<std::string, std::string> scenes[] = {
        {"Empty", ""},
        {"Null", "null"},
        {"Array", "[]"},
        {"NotList", R"({"objects": 5})"},
        {"Deep", deepChildren},
        {"DeepField", deepField},
        {"HugeNumbers",
         R"({"objects": [{"id": 18446744073709551615, "layer": 1e300, "components": [
             {"type": "Door", "code": -1e300, "offset": [1e38, -1e39, 0]}]}]})"},
        {"LongNumber", R"({"objects": [{"layer": )" + std::string(5000, '9') + "}]}"},
        {"BadUtf8", "{\"objects\": [{\"name\": \"\xff\xfe\"}]}"},
        {"Junk", "\x01\x02garbage"},
    };
    nlohmann::json list = {{"scenes", nlohmann::json::array()}};
    int index = 0;
    for (const auto& [name, text] : scenes) {
        write("scenes/" + name + ".json", text);
        // Only the plain ASCII names go into the list, not the texts: dump() throws on invalid
        // UTF-8 by default, so the BadUtf8 text must stay out of it.
        list["scenes"].push_back(
            {{"index", index}, {"name", name}, {"file", "scenes/" + name + ".json"}});
        ++index;
    }
    // The ten scenes above took indices 0..9, so this one gets 10, the index expected in its
    // message. Its path climbs out of the content folder.
    list["scenes"].push_back({{"index", index}, {"name", "Escape"}, {"file", "../outside.json"}});
    write("scenes.json", list.dump());
    write("Resources/DeepSteps.json", deepSteps);
    // The asset names itself, so the check has to follow the reference without looping forever and
    // without calling it a problem.
    write("Resources/Self.json", R"({"type": "Sequence", "then": {"asset": "Self"}})");

    const ContentReport report = CheckContent(root);
    // Here it is enough that some problem names the file; only the nesting limits and the escaping
    // path have their wording checked below.
    for (const auto& [name, text] : scenes) {
        EXPECT_TRUE(report.Contains("scenes/" + name + ".json: ")) << name << "\n"
                                                                   << report.ToString();
    }
    EXPECT_TRUE(report.Contains("objects nest more than 100 levels deep")) << report.ToString();
    EXPECT_TRUE(report.Contains("scenes/DeepField.json: nested more than 256 levels deep"))
        << report.ToString();
    EXPECT_TRUE(
        report.Contains("Resources/DeepSteps.json: asset 'DeepSteps', field "
                        "'steps[0].inner[0].inner[0]"))
        << report.ToString();
    EXPECT_TRUE(report.Contains("nested more than 64 levels deep")) << report.ToString();
    EXPECT_TRUE(
        report.Contains("scene 'Escape' (index 10), field 'file': expected a file path inside"))
        << report.ToString();
    EXPECT_FALSE(report.Contains("Resources/Self.json")) << "an asset may refer to itself";
    std::filesystem::remove_all(root);
}

}  // namespace
