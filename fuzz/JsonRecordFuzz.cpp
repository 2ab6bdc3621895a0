// Json save texts: the first byte picks the record the decoder is told to expect (every
// record type in turn) and the rest is the text. A record's Json text is exactly what
// nlohmann-json dumps for the same document (with the save file's delimiters hidden).
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "SaveRecordTypes.h"
#include "velakit/save/FileFormatHandler_Json.h"
#include "velakit/save/detail/TextLayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VelaFuzz::QuietLog();
    std::string text;
    if (!VelaFuzz::After(data, size, 1, text)) {
        return 0;
    }
    static const Vela::FileFormatHandler_Json format;
    VelaFuzz::RequirePickedDecodes(format, data[0], text, [](const std::string& written) {
        const auto document = nlohmann::ordered_json::parse(written, nullptr, false);
        VelaFuzz::Require(!document.is_discarded(), "a written text is Json");
        std::string dumped = document.dump();
        Vela::detail::HideDelimiters(dumped, "\\u007c", "\\u002a");
        VelaFuzz::Require(dumped == written, "a written text is the library's own dump");
    });
    return 0;
}
