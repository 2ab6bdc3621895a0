#pragma once
// The Json save format: the record's fields by name (see detail/JsonWriter.h). Method name
// "Json", extension ".savj". Scene lists are one Json text per scene, joined by
// "|ROOMDELIMITER|".

#include "velakit/save/iFileFormatHandler.h"

namespace Vela {

class FileFormatHandler_Json final : public iFileFormatHandler {
public:
    /// Between the scenes of a scene list.
    static constexpr std::string_view kRoomDelimiter = "|ROOMDELIMITER|";

    std::string GetSaveMethod() const override { return "Json"; }
    std::string GetSaveExtension() const override { return ".savj"; }

    std::string SerializeAllRoomData(const std::vector<SingleLevelData>& levels) const override;
    ReadResult<std::vector<SingleLevelData>> DeserializeAllRoomData(
        std::string_view text) const override;

    std::string Write(const RecordRef& record) const override;
    std::string Read(std::string_view text, const RecordRef& record) const override;
};

}  // namespace Vela
