// XML save texts: the first byte picks the record the decoder is told to expect (every
// record type in turn) and the rest is the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "SaveRecordTypes.h"
#include "velakit/save/FileFormatHandler_Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VelaFuzz::QuietLog();
    if (size < 1) {
        return 0;
    }
    const std::string text = VelaFuzz::Text(data + 1, size - 1);
    static const Vela::FileFormatHandler_Xml format;
    VelaFuzz::WithSaveRecordType(data[0], [&]<class R>(std::type_identity<R>) {
        VelaFuzz::RequireDecodes<R>(format, text);
    });
    return 0;
}
