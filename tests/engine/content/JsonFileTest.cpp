// The one JSON parse every reader of the engine goes through: its depth cap, its errors as
// messages, and each reader naming its file when the parse refuses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace {

using namespace ContentTest;
using Engine::JsonFile;
using nlohmann::json;

std::string Nested(int levels) {
    return std::string(static_cast<size_t>(levels), '[') +
           std::string(static_cast<size_t>(levels), ']');
}

TEST(JsonFile, ParseAcceptsUpToTheDepthCapAndRefusesTheRestAsMessages) {
    struct Case {
        std::string text;
        const char* error;  // nullptr: parses
    };
    const Case cases[] = {
        {Nested(JsonFile::kMaxDepth), nullptr},
        {R"({"a": )" + Nested(JsonFile::kMaxDepth - 1) + "}", nullptr},
        {Nested(JsonFile::kMaxDepth + 1), "nested more than 256 levels deep"},
        {Nested(100000), "nested more than 256 levels deep"},
        {R"({"a": )" + std::string(100000, '[') + "1", "nested more than 256 levels deep"},
        {R"({"a": 9e339})", "broken JSON: number overflow parsing '9e339'"},
        {R"({"a": [1, 2)", "broken JSON at byte 12: "},
        {"{\"a\": \"\xff\"}", "broken JSON at byte"},
        {"{} trailing", "broken JSON at byte"},
        {"", "broken JSON at byte 1: "},
    };
    for (const Case& c : cases) {
        json value = 5;
        std::string error;
        const bool ok = JsonFile::Parse(c.text, value, error);
        const std::string shown = c.text.substr(0, 40);
        if (c.error == nullptr) {
            EXPECT_TRUE(ok) << shown << ": " << error;
            EXPECT_FALSE(value.is_null()) << shown;
        } else {
            EXPECT_FALSE(ok) << shown;
            EXPECT_TRUE(value.is_null()) << shown;
            EXPECT_NE(error.find(c.error), std::string::npos) << shown << "\n  got: " << error;
            EXPECT_LT(error.size(), 300u) << shown;
        }
    }
}

// Content, the build list, layers and input settings nested far too deep: each reader says which
// file, and none of them walks the value.
TEST(JsonFile, EveryReaderRefusesDeepFilesByName) {
    RegisterTestTypes();
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / "json_file_deep";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "Resources");
    const std::string deep = Nested(100000);
    auto write = [&](const std::string& file, const std::string& text) {
        std::ofstream(root / file, std::ios::binary) << text;
    };
    write("scenes.json", R"({"scenes": [{"index": 0, "name": "A", "file": "scenes/A.json"}]})");
    write("scenes/A.json", R"({"objects": )" + deep + "}");
    write("Resources/Deep.json", R"({"type": "Sequence", "steps": )" + deep + "}");
    write("input.json", R"({"buttons": )" + deep + "}");
    write("layers.json", R"({"layers": )" + deep + "}");

    const Engine::ContentReport report = Engine::CheckContent(root);
    for (const char* line : {"scenes/A.json: nested more than 256 levels deep",
                             "Resources/Deep.json: nested more than 256 levels deep",
                             "input.json: nested more than 256 levels deep"}) {
        EXPECT_TRUE(report.Contains(line)) << line << "\n" << report.ToString();
    }

    Engine::LogCapture log;
    EXPECT_FALSE(Engine::Layers::Load(root / "layers.json"));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "layers.json: nested more than 256"));
    Engine::Layers::Reset();

    write("scenes.json", R"({"scenes": )" + deep + "}");
    std::vector<Engine::BuildListEntry> entries;
    Engine::ContentReport listReport;
    EXPECT_FALSE(Engine::ReadBuildList(root, entries, listReport));
    EXPECT_TRUE(listReport.Contains("scenes.json: nested more than 256 levels deep"))
        << listReport.ToString();
    std::filesystem::remove_all(root);
}

// A value quoted in a message is cut short before it is written out, so a value built in code
// deeper than any file may be, or a huge one, still makes a short message.
TEST(JsonFile, ValuesInMessagesAreShortenedBeforeTheyAreWritten) {
    RegisterTestTypes();
    // Built by moves: a copy of the deep value would itself recurse.
    std::vector<json> values;
    values.emplace_back(json::array());
    for (int i = 0; i < 100000; ++i) {
        json outer = json::array();
        outer.push_back(std::move(values.back()));
        values.back() = std::move(outer);
    }
    values.emplace_back(json::array());
    for (int i = 0; i < 100000; ++i) {
        values.back().push_back(i);
    }
    values.emplace_back(std::string(1 << 20, 'x'));
    values.emplace_back(json::object());
    values.back()[std::string(1 << 20, 'k')] = 1;
    for (json& value : values) {
        json node = json::object();
        node["skippable"] = std::move(value);
        Sequence target;
        Engine::ContentReport problems;
        EXPECT_FALSE(Engine::JsonFieldReader::ReadObject(node, target, "Resources/Test.json",
                                                         "asset 'Test'", problems));
        ASSERT_EQ(problems.Count(), 1u);
        const std::string& message = problems.Problems()[0].message;
        EXPECT_EQ(message.rfind("expected true or false, got ", 0), 0u) << message.substr(0, 80);
        EXPECT_LT(message.size(), 120u) << message.substr(0, 80);
        EXPECT_EQ(message.substr(message.size() - 3), "...");
    }
}

}  // namespace
