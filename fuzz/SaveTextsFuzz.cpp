// The small texts inside save records, the first byte picking which reads the rest: the save
// escapes ("*PIPE*", "*COLON*"), the int, float, bool and string array texts, and a character's
// path text. Whatever a reader accepts is written again, and that text reads back to what
// writes it once more; an escaped text reads back exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "velakit/characters/Paths.h"
#include "velakit/core/AdvGame.h"
#include "velakit/save/ArrayText.h"
#include "velakit/save/Serializer.h"

namespace {

using VelaFuzz::Require;

template <class T>
void RequireArrayReadsBack(std::string_view text,
                           Vela::ReadResult<std::vector<T>> (*read)(std::string_view)) {
    Vela::ReadResult<std::vector<T>> list = read(text);
    if (!list) {
        Require(!list.Error().empty(), "a refused array text says why");
        return;
    }
    const std::string saved = Vela::ArrayText::ArrayToString(*list);
    Vela::ReadResult<std::vector<T>> again = read(saved);
    Require(again.has_value(), "an array's own text reads back");
    Require(again.has_value() && Vela::ArrayText::ArrayToString(*again) == saved,
            "an array read from its own text writes that text again");
}

void RequirePathReadsBack(std::string_view text) {
    Vela::Paths path;
    Require(Vela::Serializer::RestorePathData(&path, text) == &path, "a path text fills the path");
    const std::string saved = Vela::Serializer::CreatePathData(path);
    Vela::Paths again;
    Vela::Serializer::RestorePathData(&again, std::string_view(saved));
    Require(again.nodes.size() == path.nodes.size(), "a path's own text has all its nodes");
    Require(Vela::Serializer::CreatePathData(again) == saved,
            "a path read from its own text writes that text again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VelaFuzz::QuietLog();
    std::string text;
    if (!VelaFuzz::After(data, size, 1, text)) {
        return 0;
    }
    switch (data[0] % 6) {
        case 0: {
            const std::string escaped = Vela::AdvGame::PrepareStringForSaving(text);
            Require(escaped.find_first_of("|:") == std::string::npos,
                    "an escaped text holds no \"|\" or \":\"");
            // The escapes leave "*" as it is, so a text holding "*PIPE" or "*COLON" of its own
            // cannot be told from an escaped one; every other text must come back exactly.
            if (text.find("*PIPE") == std::string::npos &&
                text.find("*COLON") == std::string::npos) {
                Require(Vela::AdvGame::PrepareStringForLoading(escaped) == text,
                        "an escaped text reads back exactly");
            }
            Vela::AdvGame::PrepareStringForLoading(text);
            break;
        }
        case 1:
            RequireArrayReadsBack<int32_t>(text, &Vela::ArrayText::StringToIntArray);
            break;
        case 2:
            RequireArrayReadsBack<float>(text, &Vela::ArrayText::StringToFloatArray);
            break;
        case 3:
            RequireArrayReadsBack<bool>(text, &Vela::ArrayText::StringToBoolArray);
            break;
        case 4:
            RequireArrayReadsBack<std::string>(text, &Vela::ArrayText::StringToStringArray);
            break;
        default:
            RequirePathReadsBack(text);
            break;
    }
    return 0;
}
