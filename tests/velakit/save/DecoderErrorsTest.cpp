// Bad input to every decoder gives none and a message that names what and where: cut short,
// damaged, of another record or version, or not the shape the record declares.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Base64.h"
#include "engine/core/Crc32.h"
#include "tests/velakit/save/AllFormats.h"
#include "tests/velakit/save/RecordFields.h"
#include "velakit/save/FileFormatHandler_Binary.h"
#include "velakit/save/FileFormatHandler_Json.h"
#include "velakit/save/FileFormatHandler_Xml.h"
#include "velakit/save/RememberData.h"
#include "velakit/save/SaveData.h"

namespace {

using namespace Vela;

using VelaTest::AllFormats;

// Feeds broken texts to the decoders and compares the error they return, with an empty string
// standing for a successful read. Most tests write a good record first, change one thing in its
// text and decode it again, so the message can be traced to that change. Binary texts take a
// longer path: they are decoded from Base64, altered by byte offset and sealed with a new check
// value, since the old one would be reported before the altered field is reached. The handlers
// come in the fixed order Binary, Json, XML, which the lists of expected texts rely on.
template <class R>
std::string ErrorOf(const iFileFormatHandler& format, std::string_view text) {
    ReadResult<R> read = format.DeserializeObject<R>(text);
    return read ? std::string() : read.Error();
}

// Texts as this build writes them carry the current version; "later" is one it cannot know.
const std::string kVersion = std::to_string(Archive::kCurrentVersion);
// The version takes two bytes in the binary header, hence the 16-bit type.
const uint16_t kLaterVersion = static_cast<uint16_t>(Archive::kCurrentVersion + 1);
const std::string kLater = std::to_string(kLaterVersion);

// Changes the first match only. If the wanted text is not there, the test is marked as failed and
// the input comes back unchanged, so a change in the written format shows up here by name.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Binary data is checked whole first; these rebuild its check value so that what lies behind
// it is tested too.
std::string BinaryBytes(const std::string& text) {
    std::string bytes;
    std::string error;
    EXPECT_TRUE(Engine::Base64::Decode(text, bytes, error)) << error;
    return bytes;
}

// Replaces the last four bytes with the check value of those before them, low byte first:
// 0x11223344 is appended as 44 33 22 11. The input needs at least four bytes, as the unsigned size
// would wrap round below that.
std::string Sealed(std::string bytes) {
    bytes.resize(bytes.size() - 4);
    const uint32_t crc = Engine::Crc32(bytes);
    for (int k = 0; k < 4; ++k) {
        // The cast keeps the low eight bits of the shifted value, which is one byte of the check
        // value per turn.
        bytes += static_cast<char>(crc >> (8 * k));
    }
    return Engine::Base64::Encode(bytes);
}

TEST(SaveDecoders, TextsCutShortGiveNone) {
    const SingleLevelData level = VelaTest::RichRecord<SingleLevelData>(2, 1);
    for (const auto& format : AllFormats()) {
        const std::string text = format->SerializeObject(level);
        // Tries each shorter length from the empty text up to one character less than the whole,
        // so a cut inside a name, a number or the closing part is covered in all three formats.
        for (size_t length = 0; length < text.size(); ++length) {
            const std::string error = ErrorOf<SingleLevelData>(*format, text.substr(0, length));
            ASSERT_FALSE(error.empty()) << format->GetSaveMethod() << " cut to " << length;
        }
    }
}

TEST(SaveDecoders, DamagedTextsGiveNoneOrTheirRecord) {
    const SingleLevelData level = VelaTest::RichRecord<SingleLevelData>(5, 1);
    for (const auto& format : AllFormats()) {
        const std::string text = format->SerializeObject(level);
        size_t refused = 0;
        for (size_t at = 0; at < text.size(); ++at) {
            std::string damaged = text;
            // Flips one bit per position, and a different one each time: bit 0 at position 0, bit
            // 7 at 7, bit 1 at 9. The size of the text never changes.
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << (at % 8)));
            const std::string error = ErrorOf<SingleLevelData>(*format, damaged);
            refused += error.empty() ? 0 : 1;
        }
        // Binary data carries a check value, so no damage gets past it. The text formats stay
        // editable by hand: a flipped bit inside a text value reads as another text.
        if (format->GetSaveMethod() == "Binary") {
            // One refusal per position: a flipped Base64 character either leaves the alphabet or
            // changes the decoded bytes, and then the check value no longer fits.
            EXPECT_EQ(refused, text.size());
        } else {
            // A loose lower bound, since how many flips a text format survives depends on how much
            // of the text is names and marks and how much is values.
            EXPECT_GT(refused, text.size() / 4) << format->GetSaveMethod();
        }
    }
}

TEST(SaveDecoders, ARecordOfAnotherKindIsRefused) {
    NameData name;
    name.newName = "Jar";
    // In the order of AllFormats, because the loop below pairs them by index.
    const std::string expected[] = {
        "Binary HotspotData data holds a NameData record instead",
        "Json HotspotData text holds a NameData record instead",
        "XML HotspotData text holds a <NameData> record instead",
    };
    const auto formats = AllFormats();
    for (size_t f = 0; f < formats.size(); ++f) {
        EXPECT_EQ(ErrorOf<HotspotData>(*formats[f], formats[f]->SerializeObject(name)),
                  expected[f]);
    }
    std::string unknown = BinaryBytes(formats[0]->SerializeObject(name));
    // The record's kind starts at byte 6, after four bytes of mark and two of version. A number
    // without a record type must be reported as such and not looked up.
    unknown[6] = 99;
    EXPECT_EQ(ErrorOf<NameData>(*formats[0], Sealed(unknown)),
              "Binary NameData data holds an unknown record (kind 99) instead");
}

TEST(SaveDecoders, AVersionThisBuildDoesNotKnowIsRefused) {
    const auto formats = AllFormats();
    ScriptData script{4, "x"};
    // 0 lies just below the known range and the current version plus one just above it. 300 needs
    // both bytes of the field.
    for (const uint16_t version : {uint16_t{0}, kLaterVersion, uint16_t{300}}) {
        const std::string wanted = "save format version " + std::to_string(version) +
                                   ", but this build reads versions 1 to " + kVersion;
        std::string bytes = BinaryBytes(formats[0]->SerializeObject(script));
        // Low byte first: 300 is stored as 44 and 1, so a reader that took the first byte alone
        // would report 44.
        bytes[4] = static_cast<char>(version & 0xFF);
        bytes[5] = static_cast<char>(version >> 8);
        const std::string texts[] = {
            Sealed(bytes),
            Replace(formats[1]->SerializeObject(script), "\"version\":" + kVersion,
                    "\"version\":" + std::to_string(version)),
            Replace(formats[2]->SerializeObject(script), "version=\"" + kVersion + "\"",
                    "version=\"" + std::to_string(version) + "\""),
        };
        for (size_t f = 0; f < formats.size(); ++f) {
            const std::string error = ErrorOf<ScriptData>(*formats[f], texts[f]);
            // Looks for the shared part of the message, since each format puts its own words in
            // front.
            EXPECT_NE(error.find(wanted), std::string::npos) << error;
        }
    }
}

// The scene part of a save file: one record for the whole list (Binary, XML) or one per scene
// (Json), read by the same decoders.
TEST(SaveDecoders, BadSceneListsGiveNone) {
    const std::vector<SingleLevelData> levels = {VelaTest::RichRecord<SingleLevelData>(3, 1),
                                                 VelaTest::RichRecord<SingleLevelData>(4, 1)};
    for (const auto& format : AllFormats()) {
        const std::string method = format->GetSaveMethod();
        const std::string text = format->SerializeAllRoomData(levels);
        const std::string one = format->SerializeAllRoomData({levels[0]});
        // Starts at 1, so the empty text is left out of this check.
        for (size_t length = 1; length < text.size(); ++length) {
            ReadResult<std::vector<SingleLevelData>> read =
                format->DeserializeAllRoomData(text.substr(0, length));
            // A Json list cut just after a scene is a list of the scenes before the cut.
            if (method == "Json" && length == one.size()) {
                ASSERT_TRUE(read) << read.Error();
                EXPECT_EQ(read->size(), 1u);
                continue;
            }
            ASSERT_FALSE(read) << method << " cut to " << length;
            EXPECT_FALSE(read.Error().empty());
        }
        for (size_t at = 0; at < text.size(); ++at) {
            std::string damaged = text;
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << (at % 8)));
            ReadResult<std::vector<SingleLevelData>> read = format->DeserializeAllRoomData(damaged);
            if (method == "Binary") {
                ASSERT_FALSE(read) << "flipped at " << at;
            } else if (read) {
                // A flip in a text format may go unnoticed or alter how the list is divided, but
                // two scenes may never read as more than three.
                EXPECT_LE(read->size(), levels.size() + 1) << method;
            }
        }
        // A whole record of another kind must be refused as a scene list too, with its kind named
        // in the message.
        ReadResult<std::vector<SingleLevelData>> other =
            format->DeserializeAllRoomData(format->SerializeObject(SaveData()));
        ASSERT_FALSE(other) << method;
        EXPECT_NE(other.Error().find("SaveData"), std::string::npos) << other.Error();
    }
    const auto formats = AllFormats();
    std::string bytes = BinaryBytes(formats[0]->SerializeAllRoomData(levels));
    bytes[4] = static_cast<char>(kLaterVersion & 0xFF);
    bytes[5] = static_cast<char>(kLaterVersion >> 8);
    const std::string newer[] = {
        Sealed(bytes),
        Replace(formats[1]->SerializeAllRoomData(levels), "\"version\":" + kVersion,
                "\"version\":" + kLater),
        Replace(formats[2]->SerializeAllRoomData(levels), "version=\"" + kVersion + "\"",
                "version=\"" + kLater + "\""),
    };
    for (size_t f = 0; f < formats.size(); ++f) {
        ReadResult<std::vector<SingleLevelData>> read =
            formats[f]->DeserializeAllRoomData(newer[f]);
        ASSERT_FALSE(read) << formats[f]->GetSaveMethod();
        EXPECT_NE(read.Error().find("save format version " + kLater), std::string::npos)
            << read.Error();
    }
}

// With one script the bytes run: mark, version and kind up to 8, the count at 8, objectID at 12,
// the length of the text at 16, its three characters from 20. The fields end at 67 and the four
// bytes of check value follow.
TEST(SaveDecoders, BinaryLengthsAndCountsAreChecked) {
    const FileFormatHandler_Binary binary;
    SingleLevelData level;
    level.allScriptData = {ScriptData{1, "abc"}};
    const std::string bytes = BinaryBytes(binary.SerializeObject(level));
    // The scene's first field is the script list: its count, then objectID and data.
    auto at = [&](size_t offset, std::string_view put) {
        std::string changed = bytes;
        changed.replace(offset, put.size(), put);
        return Sealed(changed);
    };
    struct Case {
        std::string text;
        std::string error;
    };
    // The count reads as 2147483647, low byte first. After it 55 bytes are left, and a script
    // takes at least 8, four for its ID and four for its length, so at most 6 fit. Checking this
    // first keeps a damaged count from reserving memory for it. The explicit lengths of the
    // strings with zero bytes matter, as a plain literal would end at the first zero. In "QUJ="
    // the J has the value 9, or 001001, and its last two bits belong to no byte, so they must be
    // zero.
    const Case cases[] = {
        {at(8, std::string("\xFF\xFF\xFF\x7F", 4)),
         "SingleLevelData.allScriptData claims 2147483647 elements at offset 8, but the 55 bytes "
         "left hold at most 6"},
        {at(16, std::string("\x00\x00\x01\x00", 4)),
         "SingleLevelData.allScriptData[0].data needs 65536 bytes at offset 20, but only 47 are "
         "left"},
        {Sealed(bytes.substr(0, bytes.size() - 4) + "junk" + bytes.substr(bytes.size() - 4)),
         "Binary SingleLevelData data has 4 bytes after the end of the record, at offset 67"},
        {Sealed("VSAX" + bytes.substr(4)),
         "Binary SingleLevelData data does not start with the save format's mark"},
        {Engine::Base64::Encode(std::string("VSAV\1\0\4\0", 8)),
         "Binary SingleLevelData data of 8 bytes is too short to hold a record (it needs at "
         "least 12)"},
        {"QUJD=",
         "Binary SingleLevelData text: Base64 text of 5 characters is not a whole number "
         "of 4-character groups"},
        {"QU=D", "Binary SingleLevelData text: Base64 padding at offset 2 before the end"},
        {"QUJ=",
         "Binary SingleLevelData text: Base64 text has unused bits set in its last group, "
         "at offset 0"},
        {"QU J",
         "Binary SingleLevelData text: Base64 text has a character that is not in its "
         "alphabet at offset 2"},
        {"", "Binary SingleLevelData text is empty"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf<SingleLevelData>(binary, c.text), c.error);
    }
    std::string flag = BinaryBytes(binary.SerializeObject(ColliderData{}));
    // The flag is one byte at offset 12. A 2 is refused instead of being taken for true.
    flag[12] = 2;
    EXPECT_EQ(ErrorOf<ColliderData>(binary, Sealed(flag)),
              "ColliderData.savePrevented holds 2 at offset 12, where a flag (0 or 1) belongs");
}

// {"k0":0,"k1":0,...}: every key pair is 7 or more characters.
std::string WideObject(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) {
        // The comma goes in front of each pair but the first, so the text is valid Json and is
        // refused for its width alone.
        text += (i > 0 ? ",\"" : "\"") + std::to_string(i) + "\":0";
    }
    return text + "}";
}

TEST(SaveDecoders, JsonFieldsMustHaveTheirDeclaredTypes) {
    const FileFormatHandler_Json json;
    TransformData transform;
    const std::string text = json.SerializeObject(transform);
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string prefix = "Json TransformData text: TransformData.";
    // The numbers sit just past their limits: 4294967296 is two to the 32nd, and 1e300 fits a
    // double but not a float. Of 40 open brackets the 33rd, at offset 32, is one level too many.
    // After the five characters of a list holding a closed string, one level is already used, so
    // the limit falls at 5 + 31 = 36. In the wide object the keys 0 to 1023 fill the text up to
    // offset 8105, and the comma before the next key stands at 8106.
    const Case cases[] = {
        {Replace(text, "\"LocX\":0.0", "\"LocX\":\"near\""),
         prefix + "LocX holds a string where a number belongs"},
        {Replace(text, "\"objectID\":0", "\"objectID\":2.5"),
         prefix + "objectID holds a fractional number where a whole number belongs"},
        {Replace(text, "\"objectID\":0", "\"objectID\":4294967296"),
         prefix + "objectID holds 4294967296, which does not fit a 32-bit number"},
        // Above the signed 64-bit limit: refused, never wrapped round to -1.
        {Replace(text, "\"objectID\":0", "\"objectID\":18446744073709551615"),
         prefix + "objectID holds 18446744073709551615, which does not fit a 64-bit number"},
        {Replace(text, "\"savePrevented\":false", "\"savePrevented\":0"),
         prefix + "savePrevented holds a whole number where true or false belongs"},
        {Replace(text, "\"LocY\":0.0", "\"LocY\":1e300"),
         prefix + "LocY holds a number too large for its field"},
        {Replace(text, "\"heldHand\":0", "\"heldHand\":7"),
         prefix + "heldHand holds 7, which names no value"},
        {Replace(text, "\"bringBack\":false,", ""), prefix + "bringBack is missing"},
        {Replace(text, "\"parentID\":0", "\"parentID\":0,\"colour\":1"),
         "Json TransformData text: TransformData has a field \"colour\" that the record does not "
         "declare"},
        {"[1]", "Json TransformData text is a list, not a record"},
        {"{\"kind\":\"TransformData\",\"version\":1}",
         "Json TransformData text is not a save record: it needs exactly \"kind\", \"version\" "
         "and \"data\""},
        {std::string(40, '[') + std::string(40, ']'),
         "Json TransformData text nests deeper than 32 levels at offset 32"},
        // Brackets inside a string do not nest, whatever its escapes.
        {R"(["\")" + std::string(40, '[') + R"("])",
         "Json TransformData text is a list, not a record"},
        {R"(["\\")" + std::string(40, '['),
         "Json TransformData text nests deeper than 32 levels at offset 36"},
        // An object wider than any record: refused before the parser's per-key search.
        {WideObject(5000),
         "Json TransformData text has an object of more than 1024 keys at "
         "offset 8106"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf<TransformData>(json, c.text), c.error);
    }
    const std::string notJson = ErrorOf<TransformData>(json, "{\"kind\": }");
    // Only the start is compared, because the rest of the message is the Json parser's own
    // wording.
    EXPECT_EQ(notJson.rfind("Json TransformData text is not valid Json: ", 0), 0u) << notJson;

    SaveData save;
    save.playerData.resize(2);
    // Both players have an empty script list, and the first match belongs to the first one, so the
    // path in the message must say index 0 at both levels.
    const std::string nested =
        Replace(json.SerializeObject(save), "\"playerScriptData\":[]", "\"playerScriptData\":[7]");
    EXPECT_EQ(ErrorOf<SaveData>(json, nested),
              "Json SaveData text: SaveData.playerData[0].playerScriptData[0] holds a whole "
              "number where a record belongs");
    // A text can also be stored as an object with a "base64" key. The two characters are wrong in
    // number as well as in kind, and the length is reported first.
    EXPECT_EQ(ErrorOf<ScriptData>(json, Replace(json.SerializeObject(ScriptData{}), "\"data\":\"\"",
                                                "\"data\":{\"base64\":\"@@\"}")),
              "Json ScriptData text: ScriptData.data Base64 text of 2 characters is not a whole "
              "number of 4-character groups");
}

TEST(SaveDecoders, XmlElementsMustBeTheDeclaredOnesInOrder) {
    const FileFormatHandler_Xml xml;
    ScriptData script{5, "s"};
    const std::string text = xml.SerializeObject(script);
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string prefix = "XML ScriptData text: ScriptData.";
    // Elements are matched by position, so with objectID gone the message names the element found
    // in its place. Loose text is reported the same way before a field, and as undeclared after
    // the last one. The XML declaration is 21 characters long, which is why the missing root
    // element is reported at offset 21.
    const Case cases[] = {
        {Replace(text, "<objectID>5</objectID>", "<objectID>five</objectID>"),
         prefix + "objectID holds \"five\" where a 32-bit whole number belongs"},
        {Replace(text, "<objectID>5</objectID>", ""),
         prefix + "objectID is missing: the element <data> stands in its place"},
        {Replace(text, "<data>s</data>", "<data>s</data><extra/>"),
         "XML ScriptData text: ScriptData has the element <extra> that the record does not "
         "declare"},
        {Replace(text, "<data>s</data>", "<data><b>s</b></data>"),
         prefix + "data holds the element <b> where a value belongs"},
        {Replace(text, "<data>s</data>", "<data encoding=\"hex\">73</data>"),
         prefix + "data has an encoding \"hex\" that is not base64"},
        {Replace(text, " version=\"" + kVersion + "\"", ""),
         "XML ScriptData text does not say its save format version"},
        {text + "<more/>", "XML ScriptData text holds the element <more> after its record"},
        {"<?xml version=\"1.0\"?>",
         "XML ScriptData text is not valid XML: No document element found at offset 21"},
        {Replace(text, "<objectID>", "junk<objectID>"),
         prefix + "objectID is missing: text stands in its place"},
        {Replace(text, "</data>", "</data>tail"),
         "XML ScriptData text: ScriptData has text that the record does not declare"},
        {Replace(text, "<data>s</data>", "<data>s<b/></data>"),
         prefix + "data holds the element <b> where a value belongs"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf<ScriptData>(xml, c.text), c.error);
    }
    // The text ends inside an open element. As with Json, only our own prefix is compared and the
    // parser's part is left open.
    const std::string notXml = ErrorOf<ScriptData>(xml, "<ScriptData version=\"1\"><objectID>");
    EXPECT_EQ(notXml.rfind("XML ScriptData text is not valid XML: ", 0), 0u) << notXml;

    ColliderData collider;
    // The first "false" in the text belongs to savePrevented, so that is the field the message
    // must name.
    EXPECT_EQ(ErrorOf<ColliderData>(xml, Replace(xml.SerializeObject(collider), ">false<", ">no<")),
              "XML ColliderData text: ColliderData.savePrevented holds \"no\" where true or false "
              "belongs");

    SingleLevelData level;
    // The list needs an entry, since its opening tag is where the stray text is put. The text then
    // stands as item 0, ahead of the real script.
    level.allScriptData = {script};
    EXPECT_EQ(ErrorOf<SingleLevelData>(
                  xml, Replace(xml.SerializeObject(level), "<allScriptData>", "<allScriptData>x")),
              "XML SingleLevelData text: SingleLevelData.allScriptData[0] is text where a "
              "<ScriptData> belongs");

    // A value may come in pieces: text, character data sections, text around a comment.
    for (const char* pieces : {"<data>a<![CDATA[b]]>c</data>", "<data><![CDATA[ab]]>c</data>",
                               "<data>a<!-- b -->bc</data>", "<data>abc</data>"}) {
        // The parser hands over these pieces as separate nodes, so the reader has to join them:
        // "a", "b" and "c" give "abc". Taking the first node alone would lose the rest without an
        // error.
        ReadResult<ScriptData> read =
            xml.DeserializeObject<ScriptData>(Replace(text, "<data>s</data>", pieces));
        ASSERT_TRUE(read) << pieces << ": " << read.Error();
        EXPECT_EQ(read->data, "abc") << pieces;
    }

    // Indentation and comments between elements are no part of the record.
    const std::string indented = Replace(
        Replace(text, "<objectID>", "\n  <!-- who -->\n  <objectID>"), "</data>", "</data>\n");
    ReadResult<ScriptData> read = xml.DeserializeObject<ScriptData>(indented);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read->objectID, 5);
}

}  // namespace
