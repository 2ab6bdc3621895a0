#pragma once
// Writes one record as Json: {"kind": "<record>", "version": N, "data": {<fields by name>}}.
//
// Strings that are not plain UTF-8 are written {"base64": "..."}; floats that are not finite as
// the strings "NaN", "Infinity" and "-Infinity". The finished text holds no "|" or "*" (they
// are written \u007c and \u002a), see TextLayer.h.

#include <string>

#include <nlohmann/json.hpp>

#include "velakit/save/Archive.h"
#include "velakit/save/RecordRef.h"

namespace Vela::detail {

class JsonWriter final : public Archive {
public:
    /// The record's Json text, or empty text with `error` set when it could not be written.
    static std::string Write(const RecordRef& record, std::string& error);

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int32_t& value) override;
    void Field(std::string_view name, int64_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    using Archive::Field;

private:
    explicit JsonWriter(nlohmann::ordered_json& root) : Archive(false, kCurrentVersion), at_(&root) {}

    std::string Path() const override { return {}; }
    void RecordField(std::string_view name, SaveRecordKind kind, void* record,
                     void (*sync)(void*, Archive&)) override;
    void ListField(std::string_view name, const RecordListSlot& slot) override;

    nlohmann::ordered_json& Slot(std::string_view name);

    nlohmann::ordered_json* at_;
};

}  // namespace Vela::detail
