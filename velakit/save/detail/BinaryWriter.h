#pragma once
// Writes one record in the Binary save format (see BinaryLayout.h), at the current version.

#include <string>

#include "velakit/save/Archive.h"
#include "velakit/save/RecordRef.h"

namespace Vela::detail {

class BinaryWriter final : public Archive {
public:
    /// The record's bytes, header and check value included.
    static std::string Write(const RecordRef& record);

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int32_t& value) override;
    void Field(std::string_view name, int64_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    using Archive::Field;

private:
    BinaryWriter() : Archive(false, kCurrentVersion) {}

    std::string Path() const override { return {}; }
    void RecordField(std::string_view name, SaveRecordKind kind, void* record,
                     void (*sync)(void*, Archive&)) override;
    void ListField(std::string_view name, const RecordListSlot& slot) override;

    void PutU16(uint16_t value);
    void PutU32(uint32_t value);
    void PutU64(uint64_t value);

    std::string bytes_;
};

}  // namespace Vela::detail
