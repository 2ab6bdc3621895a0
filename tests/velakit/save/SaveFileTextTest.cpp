// The save file's text: the main part and the scene part around the first "||", in each format.

#include <gtest/gtest.h>

#include <memory>

#include "tests/velakit/save/RecordFields.h"
#include "velakit/save/FileFormatHandler_Binary.h"
#include "velakit/save/FileFormatHandler_Json.h"
#include "velakit/save/FileFormatHandler_Xml.h"
#include "velakit/save/SaveFileText.h"

namespace {

using namespace Vela;

// Checks how a save file's text is joined from a main part and a scene part, split again and
// turned back into records. Plain strings show the escaping first; then real records go through
// Create, ExtractMainData and ExtractSceneData with three handlers. The last tests cover the Json
// scene list and main parts that hold no record. The split relies on "||" inside a part being
// written as *DOUBLEPIPE*, so that the first "||" left in the file is the divider.
TEST(SaveFileText, TheFirstDoublePipeDividesTheParts) {
    struct Case {
        const char* main;
        const char* scenes;
        const char* file;
    };
    // In "a|||b" the leftmost two pipes are escaped and the third stays, giving "a*DOUBLEPIPE*|b",
    // which splits back to the same text. Two empty parts still write the divider.
    const Case cases[] = {
        {"Binary", "rooms", "Binary||rooms"},
        {"a||b", "c||d||", "a*DOUBLEPIPE*b||c*DOUBLEPIPE*d*DOUBLEPIPE*"},
        {"a|||b", "", "a*DOUBLEPIPE*|b||"},
        {"", "", "||"},
    };
    for (const Case& c : cases) {
        const std::string file = SaveFileText::Join(c.main, c.scenes);
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(SaveFileText::MainPart(file), c.main) << c.file;
        EXPECT_EQ(SaveFileText::ScenePart(file), c.scenes) << c.file;
    }
    // Without a divider the whole text is the main part, and there are no scenes.
    EXPECT_EQ(SaveFileText::MainPart("Json{}*DOUBLEPIPE*"), "Json{}||");
    EXPECT_EQ(SaveFileText::ScenePart("Json{}"), "");
}

TEST(SaveFileText, EveryFormatReadsBackItsOwnFile) {
    const SaveData saveData = VelaTest::RichRecord<SaveData>(4);
    // Each level has its own seed, so the comparison by index below can show a scene that came
    // back in the wrong place.
    const std::vector<SingleLevelData> levels = {VelaTest::RichRecord<SingleLevelData>(1),
                                                 VelaTest::RichRecord<SingleLevelData>(2),
                                                 VelaTest::RichRecord<SingleLevelData>(3)};
    // The awkward texts of these records hold "||", "*DOUBLEPIPE*" and "|ROOMDELIMITER|".
    const std::unique_ptr<iFileFormatHandler> formats[] = {
        std::make_unique<FileFormatHandler_Binary>(), std::make_unique<FileFormatHandler_Json>(),
        std::make_unique<FileFormatHandler_Xml>()};
    for (const auto& format : formats) {
        const std::string file = SaveFileText::Create(saveData, levels, *format);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the file begins with the method name.
        EXPECT_EQ(file.rfind(format->GetSaveMethod(), 0), 0u);
        ReadResult<SaveData> main = SaveFileText::ExtractMainData(file, *format);
        ASSERT_TRUE(main) << format->GetSaveMethod() << ": " << main.Error();
        EXPECT_EQ(VelaTest::FieldsOf(*main), VelaTest::FieldsOf(saveData));
        ReadResult<std::vector<SingleLevelData>> scenes =
            SaveFileText::ExtractSceneData(file, *format);
        ASSERT_TRUE(scenes) << format->GetSaveMethod() << ": " << scenes.Error();
        // Must stop on a wrong size, because the loop indexes the scenes read with the positions
        // of the levels written.
        ASSERT_EQ(scenes->size(), levels.size());
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(VelaTest::FieldsOf((*scenes)[i]), VelaTest::FieldsOf(levels[i]));
        }
        // An empty scene list has to read as a success with no scenes, distinct from the error a
        // spoiled list gives.
        ReadResult<std::vector<SingleLevelData>> none =
            SaveFileText::ExtractSceneData(SaveFileText::Create(saveData, {}, *format), *format);
        ASSERT_TRUE(none) << none.Error();
        EXPECT_TRUE(none->empty());
    }
}

TEST(SaveFileText, AJsonSceneListIsOneTextPerScene) {
    const FileFormatHandler_Json json;
    SingleLevelData first;
    first.sceneNumber = 1;
    // The value holds the list's own delimiter, which must not split this scene in two.
    first.localVariablesData = "0:|ROOMDELIMITER|";
    SingleLevelData second;
    second.sceneNumber = 2;
    const std::string text = json.SerializeAllRoomData({first, second});
    EXPECT_EQ(text, json.SerializeObject(first) + "|ROOMDELIMITER|" + json.SerializeObject(second));

    // One bad scene spoils the list, which the save system then takes as no scenes.
    ReadResult<std::vector<SingleLevelData>> broken =
        json.DeserializeAllRoomData(json.SerializeObject(first) + "|ROOMDELIMITER|{}");
    // The error names scene 1, counting from 0: the first scene was read whole despite the
    // delimiter in its data, and the "{}" after it failed.
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.Error(),
              "scene 1 of the scene list: Json SingleLevelData text is not a save record: it needs "
              "exactly \"kind\", \"version\" and \"data\"");
}

TEST(SaveFileText, AnUnreadableMainPartGivesNone) {
    const FileFormatHandler_Binary binary;
    // No text at all, nothing before the divider, the word Binary alone, and Binary followed by
    // four letters: each must give an error text and no record.
    for (const char* file : {"", "||scenes", "Binary||", "BinaryAAAA||"}) {
        ReadResult<SaveData> main = SaveFileText::ExtractMainData(file, binary);
        EXPECT_FALSE(main) << file;
        EXPECT_FALSE(main.Error().empty());
    }
}

}  // namespace
