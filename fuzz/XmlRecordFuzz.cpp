// XML save texts: the first byte picks the record the decoder is told to expect (every
// record type in turn) and the rest is the text. A record's XML text is exactly what pugixml
// saves raw for the same document (with the save file's delimiters hidden).
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "SaveRecordTypes.h"
#include "velakit/save/FileFormatHandler_Xml.h"
#include "velakit/save/detail/TextLayer.h"

namespace {

class TextWriter final : public pugi::xml_writer {
public:
    std::string text;
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VelaFuzz::QuietLog();
    std::string text;
    if (!VelaFuzz::After(data, size, 1, text)) {
        return 0;
    }
    static const Vela::FileFormatHandler_Xml format;
    VelaFuzz::RequirePickedDecodes(format, data[0], text, [](const std::string& written) {
        // As the XML reader reads (blank texts and line ends kept as they are), and the
        // declaration kept for the save.
        constexpr unsigned kParse =
            (pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration) &
            ~pugi::parse_eol;
        pugi::xml_document document;
        VelaFuzz::Require(
            document.load_buffer(written.data(), written.size(), kParse, pugi::encoding_utf8),
            "a written text is XML");
        TextWriter saved;
        document.save(saved, "", pugi::format_raw, pugi::encoding_utf8);
        Vela::detail::HideDelimiters(saved.text, "&#124;", "&#42;");
        VelaFuzz::Require(saved.text == written, "a written text is the library's own save");
    });
    return 0;
}
