/*
 * Turns a record into bytes and those into Base64, so that the save stays plain text; reading
 * undoes the two steps in reverse order. Empty text and a failed Base64 decode are reported in the
 * returned message, with the kind of record named.
 */
#include "velakit/save/FileFormatHandler_Binary.h"

#include "engine/core/Base64.h"
#include "velakit/save/detail/BinaryReader.h"
#include "velakit/save/detail/BinaryWriter.h"

namespace Vela {

std::string FileFormatHandler_Binary::Write(const RecordRef& record) const {
    return Engine::Base64::Encode(detail::BinaryWriter::Write(record));
}

std::string FileFormatHandler_Binary::Read(std::string_view text, const RecordRef& record) const {
    if (text.empty()) {
        return "Binary " + std::string(SaveRecordKindName(record.kind)) + " text is empty";
    }
    std::string bytes;
    std::string error;
    if (!Engine::Base64::Decode(text, bytes, error)) {
        return "Binary " + std::string(SaveRecordKindName(record.kind)) + " text: " + error;
    }
    return detail::BinaryReader::Read(bytes, record);
}

}  // namespace Vela
