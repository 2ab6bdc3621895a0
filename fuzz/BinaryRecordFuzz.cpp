// Binary save data: the first byte picks the record the decoder is told to expect (every record
// type in turn), the second how the rest reaches it. With its low bit clear the rest is the
// saved text itself (the Base64 layer and the check value are what meets it first); with it set
// the rest is the bytes before the check value, which the target seals and encodes, so that
// mutations reach the header, the lengths and the fields behind them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzSupport.h"
#include "SaveRecordTypes.h"
#include "engine/core/Base64.h"
#include "engine/core/Crc32.h"
#include "velakit/save/FileFormatHandler_Binary.h"

namespace {

std::string Sealed(std::string bytes) {
    const uint32_t crc = Engine::Crc32(bytes);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>((crc >> shift) & 0xFFu);
    }
    return Engine::Base64::Encode(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VelaFuzz::QuietLog();
    std::string text;
    if (!VelaFuzz::After(data, size, 2, text)) {
        return 0;
    }
    if ((data[1] & 1u) != 0) {
        text = Sealed(std::move(text));
    }
    static const Vela::FileFormatHandler_Binary format;
    VelaFuzz::RequirePickedDecodes(format, data[0], text, [](const std::string&) {});
    return 0;
}
