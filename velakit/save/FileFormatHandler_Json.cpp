/*
 * Hands single records to the Json writer and reader, and joins or splits scene lists around them.
 * Problems in writing are logged and the text is still returned, while problems in reading go back
 * to the caller as a message.
 */
#include "velakit/save/FileFormatHandler_Json.h"

#include "velakit/core/VelaDebug.h"
#include "velakit/save/detail/JsonReader.h"
#include "velakit/save/detail/JsonWriter.h"

namespace Vela {

std::string FileFormatHandler_Json::Write(const RecordRef& record) const {
    std::string error;
    std::string text = detail::JsonWriter::Write(record, error);
    if (!error.empty()) {
        VelaDebug::LogWarning(error);
    }
    return text;
}

std::string FileFormatHandler_Json::Read(std::string_view text, const RecordRef& record) const {
    if (text.empty()) {
        return "Json " + std::string(SaveRecordKindName(record.kind)) + " text is empty";
    }
    return detail::JsonReader::Read(text, record);
}

std::string FileFormatHandler_Json::SerializeAllRoomData(
    const std::vector<SingleLevelData>& levels) const {
    std::string text;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i > 0) {
            text += kRoomDelimiter;
        }
        text += SerializeObject(levels[i]);
    }
    return text;
}

ReadResult<std::vector<SingleLevelData>> FileFormatHandler_Json::DeserializeAllRoomData(
    std::string_view text) const {
    std::vector<SingleLevelData> levels;
    if (text.empty()) {
        // Empty text is a valid list without scenes, not an error.
        return levels;
    }
    size_t index = 0;
    while (true) {
        // For "A|ROOMDELIMITER|B" `end` is 1, so A is read and 16 characters are dropped, leaving
        // B. No delimiter is found then, and the whole rest is the last scene.
        const size_t end = text.find(kRoomDelimiter);
        ReadResult<SingleLevelData> level = DeserializeObject<SingleLevelData>(text.substr(0, end));
        if (!level) {
            // One unreadable scene fails the whole list; the index in the message counts from 0.
            return ReadResult<std::vector<SingleLevelData>>::Fail(
                "scene " + std::to_string(index) + " of the scene list: " + level.Error());
        }
        levels.push_back(std::move(*level));
        if (end == std::string_view::npos) {
            return levels;
        }
        text.remove_prefix(end + kRoomDelimiter.size());
        ++index;
    }
}

}  // namespace Vela
