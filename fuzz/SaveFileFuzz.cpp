// Save file text: the first byte picks the format the game saves in (Binary, Json or XML) and
// the rest is the file: the main part with its method name, "||", the scene part. Both parts
// are read as loading a save reads them, and so are the global variables the file holds. A
// file whose parts both read is written again from its records, and that file reads back to
// the same records.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "velakit/save/FileFormatHandler_Binary.h"
#include "velakit/save/FileFormatHandler_Json.h"
#include "velakit/save/FileFormatHandler_Xml.h"
#include "velakit/save/SaveFileText.h"
#include "velakit/save/VariablesText.h"

namespace {

using VelaFuzz::Require;

const Vela::iFileFormatHandler& Format(uint8_t pick) {
    static const Vela::FileFormatHandler_Binary binary;
    static const Vela::FileFormatHandler_Json json;
    static const Vela::FileFormatHandler_Xml xml;
    const Vela::iFileFormatHandler* formats[] = {&binary, &json, &xml};
    return *formats[pick % 3];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VelaFuzz::FuzzGame::Get().Reset();
    std::string file;
    if (!VelaFuzz::After(data, size, 1, file)) {
        return 0;
    }
    const Vela::iFileFormatHandler& format = Format(data[0]);

    Vela::ReadResult<Vela::SaveData> main = Vela::SaveFileText::ExtractMainData(file, format);
    Require(main.has_value() || !main.Error().empty(), "a refused main part says why");
    Vela::ReadResult<std::vector<Vela::SingleLevelData>> scenes =
        Vela::SaveFileText::ExtractSceneData(file, format);
    Require(scenes.has_value() || !scenes.Error().empty(), "a refused scene part says why");
    Vela::VariablesText::ExtractSaveFileVariables(file, 1, format);

    if (main && scenes) {
        const std::string again = Vela::SaveFileText::Create(*main, *scenes, format);
        Vela::ReadResult<Vela::SaveData> mainAgain =
            Vela::SaveFileText::ExtractMainData(again, format);
        Vela::ReadResult<std::vector<Vela::SingleLevelData>> scenesAgain =
            Vela::SaveFileText::ExtractSceneData(again, format);
        Require(mainAgain && scenesAgain, "a file written from read records reads back");
        Require(mainAgain && scenesAgain &&
                    Vela::SaveFileText::Create(*mainAgain, *scenesAgain, format) == again,
                "a file read back from its records writes the same file");
    }
    return 0;
}
