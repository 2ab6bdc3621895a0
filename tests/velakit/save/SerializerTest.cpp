// The serializer: the formats' names, which format reads a text, the options' own format, the
// remembered components' data, constant IDs and path texts.

#include <gtest/gtest.h>

#include <memory>

#include "tests/velakit/save/SaveFixture.h"
#include "velakit/characters/Paths.h"
#include "velakit/options/OptionsData.h"
#include "velakit/save/FileFormatHandler_Binary.h"
#include "velakit/save/FileFormatHandler_Json.h"
#include "velakit/save/FileFormatHandler_Xml.h"
#include "velakit/save/RememberData.h"
#include "velakit/save/SaveData.h"
#include "velakit/save/Serializer.h"

namespace {

using namespace Vela;

// Puts the default formats back after each test.
class SerializerTest : public ::testing::Test {
protected:
    // The handlers sit in SaveSystem rather than in the fixture, so a format set by one test would
    // still be in force in the next. Passing null to both setters brings the defaults back, which
    // FormatsAreNamedAndChosen relies on when it expects "Binary" before setting anything.
    void TearDown() override {
        SaveSystem::SetFileFormatHandler(nullptr);
        SaveSystem::SetOptionsFileFormatHandler(nullptr);
    }
    // Shared pointers let a test hand the same object to SaveSystem's setters and pass its raw
    // pointer to Serializer calls.
    const std::shared_ptr<const iFileFormatHandler> binary =
        std::make_shared<FileFormatHandler_Binary>();
    const std::shared_ptr<const iFileFormatHandler> json =
        std::make_shared<FileFormatHandler_Json>();
    const std::shared_ptr<const iFileFormatHandler> xml = std::make_shared<FileFormatHandler_Xml>();
};

TEST_F(SerializerTest, FormatsAreNamedAndChosen) {
    // The name and the extension are joined so that one comparison pins both. The spelling
    // matters, since the name is also the prefix written at the start of a text.
    EXPECT_EQ(binary->GetSaveMethod() + binary->GetSaveExtension(), "Binary.save");
    EXPECT_EQ(json->GetSaveMethod() + json->GetSaveExtension(), "Json.savj");
    EXPECT_EQ(xml->GetSaveMethod() + xml->GetSaveExtension(), "XML.savx");

    EXPECT_EQ(SaveSystem::FileFormatHandler()->GetSaveMethod(), "Binary");
    EXPECT_EQ(SaveSystem::OptionsFileFormatHandler()->GetSaveMethod(), "Binary");
    SaveSystem::SetFileFormatHandler(json);
    // Until the options get a format of their own they follow the save format, so setting Json for
    // saves changes both.
    EXPECT_EQ(SaveSystem::OptionsFileFormatHandler()->GetSaveMethod(), "Json");
    SaveSystem::SetOptionsFileFormatHandler(xml);
    // Once set, the options' format no longer follows the saves, and setting it leaves the save
    // format at Json.
    EXPECT_EQ(SaveSystem::OptionsFileFormatHandler()->GetSaveMethod(), "XML");
    EXPECT_EQ(SaveSystem::FileFormatHandler()->GetSaveMethod(), "Json");
}

TEST_F(SerializerTest, TextsStartWithTheMethodNameOfTheFormatThatWroteThem) {
    ScriptData record{12, "state"};
    // A search with rfind from position 0 can match only at the start, so a result of 0 means
    // "starts with" and a miss gives npos. The flag true asks for the name in front, and without a
    // format argument the current save format writes the text.
    EXPECT_EQ(Serializer::SerializeObject(record, true).rfind("Binary", 0), 0u);
    EXPECT_EQ(Serializer::SerializeObject(record, true, json.get()).rfind("Json{", 0), 0u);
    // With the flag false no "XML" is put in front, so the text opens with the XML declaration
    // itself.
    EXPECT_EQ(Serializer::SerializeObject(record, false, xml.get()).rfind("<?xml", 0), 0u);
    for (const auto& format : {binary, json, xml}) {
        const std::string text = Serializer::SerializeObject(record, true, format.get());
        ReadResult<ScriptData> read = Serializer::DeserializeObject<ScriptData>(text, format.get());
        ASSERT_TRUE(read) << read.Error();
        EXPECT_EQ(read->data, "state");
        // Without its name too.
        EXPECT_TRUE(Serializer::DeserializeObject<ScriptData>(
            Serializer::SerializeObject(record, false, format.get()), format.get()));
    }
    // An empty text gives an error that names the wanted type, not a default record.
    ReadResult<ScriptData> empty = Serializer::DeserializeObject<ScriptData>("");
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.Error(), "There is no ScriptData text to read");
}

TEST_F(SerializerTest, XmlIsRecognisedByItsStartOnly) {
    SaveData saveData;
    // These values put XML marks inside a Json text. A check that searched the whole text for
    // them, and not just its start, would send this save to the wrong format.
    saveData.mainData.runtimeVariablesData = "1:<?xml version=\"1.0\"?>";
    saveData.mainData.customTokenData = "1:xml version";
    SaveSystem::SetFileFormatHandler(json);
    const std::string text = Serializer::SerializeObject(saveData, true);
    ASSERT_EQ(text.rfind("Json", 0), 0u);
    ReadResult<SaveData> read = Serializer::DeserializeObject<SaveData>(text);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read->mainData.customTokenData, "1:xml version");

    // An XML text is read as XML whatever the format asked, with or without its name.
    const std::string asXml = Serializer::SerializeObject(saveData, true, xml.get());
    // Dropping three characters removes the name "XML". The third text puts a UTF-8 byte order
    // mark before the declaration, which must not hide it. Binary is requested each time, so a
    // good read shows that the text's own start outranks the argument.
    for (const std::string& t : {asXml, asXml.substr(3), "\xEF\xBB\xBF" + asXml.substr(3)}) {
        ReadResult<SaveData> fromXml = Serializer::DeserializeObject<SaveData>(t, binary.get());
        ASSERT_TRUE(fromXml) << fromXml.Error();
        EXPECT_EQ(fromXml->mainData.runtimeVariablesData, "1:<?xml version=\"1.0\"?>");
    }
    EXPECT_TRUE(Serializer::IsXmlText("XML<?xml"));
    EXPECT_FALSE(Serializer::IsXmlText("Json{\"<?xml\": 1}"));
    // Even one leading space stops a text from counting as XML.
    EXPECT_FALSE(Serializer::IsXmlText(" <?xml"));
}

TEST_F(SerializerTest, OptionsReadBackInTheirOwnFormat) {
    SaveSystem::SetOptionsFileFormatHandler(json);
    // The label counts from one while the ID counts from zero: ID 6 gives "Profile 7", and the
    // default record of profile 0 below gives "Profile 1".
    OptionsData options(6);
    options.musicVolume = 0.25f;
    const std::string stored =
        Serializer::SerializeObject(options, true, SaveSystem::OptionsFileFormatHandler().get());
    EXPECT_EQ(stored.rfind("Json{", 0), 0u);
    ReadResult<OptionsData> read = Serializer::DeserializeOptionsData(stored);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read->label, "Profile 7");
    EXPECT_EQ(read->musicVolume, 0.25f);

    // Stored in another format: a default profile-0 record, to be stored anew.
    const std::string other = Serializer::SerializeObject(options, true, binary.get());
    // Each text opens with the name of a format other than Json. The last two hold no complete
    // record after the name, so the name alone must lead to the defaults, and the read still
    // counts as a success.
    for (const std::string& text : {other, std::string("XML<?xml"), std::string("Binary")}) {
        ReadResult<OptionsData> fallback = Serializer::DeserializeOptionsData(text);
        ASSERT_TRUE(fallback) << text;
        EXPECT_EQ(fallback->label, "Profile 1");
        EXPECT_EQ(fallback->sfxVolume, 0.9f);
    }
    // Without a name the text is read as it stands.
    ReadResult<OptionsData> bare =
        Serializer::DeserializeOptionsData(Serializer::SerializeObject(options, false, json.get()));
    ASSERT_TRUE(bare);
    // ID 6 tells the stored record from the profile-0 fallback, which would also read without an
    // error.
    EXPECT_EQ(bare->ID, 6);
    // Here the name matches the options' format but the body is cut short. That is an error and
    // not a reason to fall back to defaults.
    ReadResult<OptionsData> broken = Serializer::DeserializeOptionsData("Json{\"kind\":");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.Error().find("is not valid Json"), std::string::npos) << broken.Error();
}

TEST_F(SerializerTest, OptionsKeepTheirOwnFormatBesideAnotherSaveFormat) {
    OptionsData options(2);
    options.speechVolume = 0.125f;
    // Each format takes each role once, and the two roles differ in every pair, so using the save
    // format for options by mistake would show up.
    for (const auto& [saves, optionsFormat] :
         {std::pair{binary, json}, std::pair{json, xml}, std::pair{xml, binary}}) {
        SaveSystem::SetFileFormatHandler(saves);
        SaveSystem::SetOptionsFileFormatHandler(optionsFormat);
        const std::string stored = Serializer::SerializeOptionsData(options);
        EXPECT_EQ(stored.rfind(optionsFormat->GetSaveMethod(), 0), 0u) << stored;
        ReadResult<OptionsData> read = Serializer::DeserializeOptionsData(stored);
        ASSERT_TRUE(read) << read.Error();
        // A successful read proves little by itself, because a format mismatch also succeeds with
        // a profile-0 record. A nonzero ID makes the difference visible.
        EXPECT_EQ(read->ID, 2) << "not rebuilt as defaults: " << optionsFormat->GetSaveMethod();
        EXPECT_EQ(read->speechVolume, 0.125f);
    }
}

TEST_F(SerializerTest, RememberedDataIsWrittenWithoutAName) {
    HotspotData hotspot;
    hotspot.objectID = 33;
    // The name holds ':' and '|', which separate values in path and variable texts. Here they must
    // come back unchanged in all three formats.
    hotspot.hotspotName = "Door: old|red";
    for (const auto& format : {binary, json, xml}) {
        SaveSystem::SetFileFormatHandler(format);
        const std::string data = Serializer::SaveScriptData(hotspot);
        EXPECT_NE(data.rfind(format->GetSaveMethod(), 0), 0u) << data;
        // Loading accepts the text as written and also with the format's name put in front.
        for (const std::string& text : {data, format->GetSaveMethod() + data}) {
            ReadResult<HotspotData> read = Serializer::LoadScriptData<HotspotData>(text);
            ASSERT_TRUE(read) << read.Error();
            EXPECT_EQ(read->hotspotName, "Door: old|red");
        }
        // Data written for one type must fail to load as another, rather than give a partly filled
        // record.
        ReadResult<NameData> other = Serializer::LoadScriptData<NameData>(data);
        ASSERT_FALSE(other) << format->GetSaveMethod();
    }
}

TEST(PathText, WritesNodesAndRestoresThem) {
    Paths path;
    EXPECT_EQ(Serializer::CreatePathData(path), "");
    // Nodes are joined by '|' and coordinates by ':'. The small value checks that an exponent such
    // as 5e-07 survives, as the table below reads it back.
    path.nodes = {{1, 2, 3}, {0.1f, -4, 5e-7f}};
    EXPECT_EQ(Serializer::CreatePathData(path), "1:2:3|0.1:-4:5e-07");

    struct Case {
        const char* text;
        size_t nodes;
        Engine::Vector3 last;
    };
    // Reading stops at the first piece with fewer than three parts: in "1:2:3|4:5|7:8:9" the piece
    // "4:5" ends it, so the valid 7:8:9 is not added and one node remains. A fourth part is
    // ignored, and coordinates that are not numbers become 0.
    const Case cases[] = {
        {"1:2:3|0.1:-4:5e-07", 2, {0.1f, -4, 5e-7f}},
        {"", 0, {}},
        {"1:2:3|4:5|7:8:9", 1, {1, 2, 3}},
        {"a:b:c:d", 1, {0, 0, 0}},
        {"1:2:3|", 1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Paths restored;
        // The path starts with a pause and a node of its own, so the checks show that a restore
        // replaces them. Even the empty text clears the old node.
        restored.nodePause = 3;
        restored.nodes = {{9, 9, 9}};
        ASSERT_EQ(Serializer::RestorePathData(&restored, std::string_view(c.text)), &restored);
        EXPECT_EQ(restored.nodePause, 0) << c.text;
        EXPECT_TRUE(restored.affectY) << c.text;
        EXPECT_EQ(restored.pathType, PathType::ForwardOnly);
        ASSERT_EQ(restored.nodes.size(), c.nodes) << c.text;
        if (c.nodes > 0) {
            EXPECT_EQ(restored.nodes.back(), c.last) << c.text;
        }
    }
    // An absent text differs from an empty one: it returns null and keeps the nodes, where ""
    // would clear them.
    EXPECT_EQ(Serializer::RestorePathData(&path, std::nullopt), nullptr);
    EXPECT_EQ(path.nodes.size(), 2u) << "an absent text changes nothing";
    EXPECT_EQ(Serializer::RestorePathData(nullptr, std::string_view("1:2:3")), nullptr);
}

class ConstantIDTest : public VelaTest::SaveFixture {};

TEST_F(ConstantIDTest, ObjectsWithoutANumberAreReported) {
    EXPECT_EQ(Serializer::GetConstantID(Object("Lamp")), 501);
    // The cast gives the null pointer a type, so that the overload for scene objects is the one
    // tested.
    EXPECT_EQ(Serializer::GetConstantID(static_cast<Engine::SceneObject*>(nullptr)), 0);
    // Passing false turns the report off, so the empty warning list on the next line must be
    // checked before the reporting calls that follow.
    EXPECT_EQ(Serializer::GetConstantID(Object("Unmarked"), false), 0);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Serializer::GetConstantID(Object("Unnumbered")), 0);
    // Asking through the transform reports the object that owns it, in the same words as for the
    // object itself.
    EXPECT_EQ(Serializer::GetConstantID(&Object("Unmarked")->transform), 0);
    // The two messages separate two causes: Unnumbered has the script but no number, while
    // Unmarked lacks the script.
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{
                  "GameObject Unnumbered was not saved because it does not have a Constant ID "
                  "number.",
                  "GameObject Unmarked was not saved because it does not have a 'Constant ID' "
                  "script - please exit Play mode and attach one to it."}));
}

}  // namespace
