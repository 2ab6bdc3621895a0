#pragma once
// Reads one record of an expected kind from the Binary save format (see BinaryLayout.h), at any
// version this build knows. Every length and count is checked against the bytes left before
// anything is allocated; the first problem stops the read.

#include <string>
#include <string_view>

#include "velakit/save/Archive.h"
#include "velakit/save/RecordRef.h"
#include "velakit/save/detail/ArchivePath.h"

namespace Vela::detail {

class BinaryReader final : public Archive {
public:
    /// Fills `record` from `bytes`; empty on success, else what was wrong and where.
    static std::string Read(std::string_view bytes, const RecordRef& record);

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int32_t& value) override;
    void Field(std::string_view name, int64_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    using Archive::Field;

private:
    BinaryReader(std::string_view payload, uint32_t version, SaveRecordKind kind);

    std::string Path() const override { return path_.Text(); }
    void RecordField(std::string_view name, SaveRecordKind kind, void* record,
                     void (*sync)(void*, Archive&)) override;
    void ListField(std::string_view name, const RecordListSlot& slot) override;

    /// The next `size` bytes, or none (and the archive failed) when fewer are left.
    const char* Take(std::string_view name, size_t size);
    bool TakeU32(std::string_view name, uint32_t& value);
    bool TakeU64(std::string_view name, uint64_t& value);
    /// The position in the whole data, header included, for messages.
    size_t Offset() const;

    std::string_view payload_;
    size_t at_ = 0;
    ArchivePath path_;
};

}  // namespace Vela::detail
