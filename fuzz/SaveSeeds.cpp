// Writes the seed corpora of the save decoders' targets from real encodings: every record type,
// as constructed and with every field awkward, in each format, and whole save files. Run it
// after a change to the records or formats and commit what changed:
//   build/asan/fuzz/save_seeds fuzz/corpus
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SaveRecordTypes.h"
#include "engine/core/Base64.h"
#include "tests/velakit/save/RecordFields.h"
#include "velakit/core/AdvGame.h"
#include "velakit/save/FileFormatHandler_Binary.h"
#include "velakit/save/FileFormatHandler_Json.h"
#include "velakit/save/FileFormatHandler_Xml.h"
#include "velakit/save/SaveFileText.h"

namespace {

namespace fs = std::filesystem;

// Puts the selecting byte in front of the payload, the layout the targets undo by reading data[0]
// and decoding the rest. An existing seed of the same name is replaced.
void Seed(const fs::path& folder, const std::string& name, uint8_t first, const std::string& rest) {
    VelaFuzz::WriteFile(folder / name, std::string(1, static_cast<char>(first)) + rest);
}

// The record at `index` of the list, as constructed and filled with awkward values.
template <class R>
void RecordSeeds(const fs::path& corpus, uint8_t index) {
    // The kind name keeps the seed files of different record types apart, since all types share
    // the same three folders.
    const std::string kind(Vela::SaveRecordKindName(R::kKind));
    const R records[] = {R(), VelaTest::RichRecord<R>(index, 2)};
    const char* shapes[] = {"plain", "awkward"};
    static const Vela::FileFormatHandler_Binary binary;
    static const Vela::FileFormatHandler_Json json;
    static const Vela::FileFormatHandler_Xml xml;
    for (int i = 0; i < 2; ++i) {
        const std::string name = kind + "-" + shapes[i];
        const std::string text = binary.SerializeObject(records[i]);
        std::string bytes;
        std::string error;
        // The binary format's text is Base64, so decoding it gives the raw bytes for the seed that
        // skips that layer.
        Engine::Base64::Decode(text, bytes, error);
        bytes.resize(bytes.size() - 4);  // the target seals what it is given
        // Binary seeds carry a second byte after the index: 1 for raw bytes, 0 for Base64 text.
        // The raw seed for PlayerData, at index 2, therefore starts with bytes 2 and 1.
        Seed(corpus / "binary_record", name + ".bytes", index, std::string(1, '\1') + bytes);
        Seed(corpus / "binary_record", name + ".text", index, std::string(1, '\0') + text);
        // These have only the index in front. It is the type's position in SaveRecordTypes, so
        // reordering that list or inserting a type before the end makes existing seeds select
        // other records until they are written again.
        Seed(corpus / "json_record", name + ".json", index, json.SerializeObject(records[i]));
        Seed(corpus / "xml_record", name + ".xml", index, xml.SerializeObject(records[i]));
    }
}

void SaveFileSeeds(const fs::path& folder) {
    static const Vela::FileFormatHandler_Binary binary;
    static const Vela::FileFormatHandler_Json json;
    static const Vela::FileFormatHandler_Xml xml;
    // The order must match the array in the save file target's Format, because the position is
    // written as the selecting byte: 1 means Json in both places.
    const Vela::iFileFormatHandler* formats[] = {&binary, &json, &xml};
    const std::vector<Vela::SingleLevelData> levels = {
        VelaTest::RichRecord<Vela::SingleLevelData>(3, 2),
        VelaTest::RichRecord<Vela::SingleLevelData>(8, 1)};
    for (uint8_t f = 0; f < 3; ++f) {
        const std::string method = formats[f]->GetSaveMethod();
        // A default main record with no scenes at all, the smallest file that Create is given
        // here.
        Seed(folder, method + "-plain.save", f,
             Vela::SaveFileText::Create(Vela::SaveData(), {}, *formats[f]));
        Seed(folder, method + "-awkward.save", f,
             Vela::SaveFileText::Create(VelaTest::RichRecord<Vela::SaveData>(f, 2), levels,
                                        *formats[f]));
    }
}

void TextSeeds(const fs::path& folder) {
    size_t n = 0;
    // Each text is seeded twice under one number, raw and already escaped, so escape-0 and
    // escaped-0 come from the same source.
    for (const std::string& text : VelaTest::AwkwardTexts()) {
        const std::string name = std::to_string(n++);
        Seed(folder, "escape-" + name, 0, text);
        Seed(folder, "escaped-" + name, 0, Vela::AdvGame::PrepareStringForSaving(text));
    }
    // Both int32 limits, then a single value, a piece that is no number, and an empty piece in the
    // middle.
    const char* ints[] = {"1|-2|2147483647|-2147483648", "5", "0|x|3", "1||2"};
    // 1e-40 is below the smallest normal float and 3.4028235e+38 is the largest finite one;
    // negative zero, NaN and the infinities are covered too.
    const char* floats[] = {"0.1|-0|1e-40|3.4028235e+38", "5", "nan|inf|-inf", "1.5|"};
    const char* bools[] = {"True|False|False", "False", "|"};
    // Mixes real separators with the escapes that stand for them, including the two escapes back
    // to back.
    const char* strings[] = {"a|b*PIPE*c|d*COLON*e", "x", "a*COLON*PIPE*|", "||"};
    // Points of three numbers, then one with only two, one with letters for numbers, and a
    // trailing separator.
    const char* paths[] = {"1:2:3|0.1:-4:5e-07", "1:2:3|4:5|7:8:9", "a:b:c:d", "1:2:3|"};
    const auto add = [&](const char* prefix, uint8_t pick, const auto& texts) {
        // Numbering restarts for each prefix, giving ints-0 to ints-3 and then floats-0 onwards.
        size_t k = 0;
        for (const char* text : texts) {
            Seed(folder, std::string(prefix) + std::to_string(k++), pick, text);
        }
    };
    add("ints-", 1, ints);
    add("floats-", 2, floats);
    add("bools-", 3, bools);
    add("strings-", 4, strings);
    add("path-", 5, paths);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_seeds <corpus folder>\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    [&]<size_t... I>(std::index_sequence<I...>) {
        (RecordSeeds<std::tuple_element_t<I, VelaFuzz::SaveRecordTypes>>(corpus,
                                                                         static_cast<uint8_t>(I)),
         ...);
    }
    (std::make_index_sequence<VelaFuzz::kSaveRecordTypes>{});
    SaveFileSeeds(corpus / "save_file");
    TextSeeds(corpus / "save_texts");
    return 0;
}
