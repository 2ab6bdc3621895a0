#pragma once
// Reads one record of an expected kind from the Json that JsonWriter writes, at any version
// this build knows. Strict: every declared field must be there with its type, and nothing else.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "velakit/save/Archive.h"
#include "velakit/save/RecordRef.h"
#include "velakit/save/detail/ArchivePath.h"

namespace Vela::detail {

class JsonReader final : public Archive {
public:
    /// Fills `record` from `text`; empty on success, else what was wrong and where.
    static std::string Read(std::string_view text, const RecordRef& record);

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int32_t& value) override;
    void Field(std::string_view name, int64_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    using Archive::Field;

private:
    JsonReader(uint32_t version, SaveRecordKind kind);

    std::string Path() const override { return path_.Text(); }
    void RecordField(std::string_view name, SaveRecordKind kind, void* record,
                     void (*sync)(void*, Archive&)) override;
    void ListField(std::string_view name, const RecordListSlot& slot) override;

    /// The field's value in the current object, or none (and the archive failed).
    nlohmann::ordered_json* Find(std::string_view name);
    void WrongType(std::string_view name, const nlohmann::ordered_json& value,
                   std::string_view wanted);
    bool ReadNumber(std::string_view name, double& value, std::string_view wanted);
    /// Syncs a record from `object` (`sync(Archive&)`), refusing fields it does not declare.
    template <class SyncFn>
    void SyncObject(nlohmann::ordered_json& object, const SyncFn& sync);

    nlohmann::ordered_json* at_ = nullptr;
    size_t fieldsRead_ = 0;
    ArchivePath path_;
};

}  // namespace Vela::detail
