/*
 * Passes records to the XML writer and reader. A writing problem is logged and the text is
 * returned all the same, whereas a reading problem, empty text included, is returned as a message.
 */
#include "velakit/save/FileFormatHandler_Xml.h"

#include "velakit/core/VelaDebug.h"
#include "velakit/save/detail/XmlReader.h"
#include "velakit/save/detail/XmlWriter.h"

namespace Vela {

std::string FileFormatHandler_Xml::Write(const RecordRef& record) const {
    std::string error;
    std::string text = detail::XmlWriter::Write(record, error);
    if (!error.empty()) {
        VelaDebug::LogWarning(error);
    }
    return text;
}

std::string FileFormatHandler_Xml::Read(std::string_view text, const RecordRef& record) const {
    if (text.empty()) {
        return "XML " + std::string(SaveRecordKindName(record.kind)) + " text is empty";
    }
    return detail::XmlReader::Read(text, record);
}

}  // namespace Vela
