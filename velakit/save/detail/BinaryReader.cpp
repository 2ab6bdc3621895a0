/*
 * Decodes one binary save record into a caller's struct. The envelope is checked first (size,
 * mark, check value, version, kind); then the record's own sync function calls back into the
 * reader for each field, and each call consumes bytes from the front of the payload. No field
 * names are stored, so the order of those calls alone gives the bytes their meaning. After the
 * first failure later takes return nothing, so the fields that follow keep the values they had.
 */
#include "velakit/save/detail/BinaryReader.h"

#include <bit>
#include <cstring>

#include "engine/core/Crc32.h"
#include "velakit/save/detail/BinaryLayout.h"

namespace Vela::detail {
namespace {

// The casts through uint8_t matter where char is signed: byte 0xFF would otherwise widen to -1 and
// set all the high bits.
uint16_t U16At(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// Builds from the last byte down: 78 56 34 12 becomes 0x12345678 on any host byte order. The
// caller guarantees four bytes.
uint32_t U32At(const char* at) {
    uint32_t value = 0;
    for (int k = 3; k >= 0; --k) {
        value = value << 8 | static_cast<uint8_t>(at[k]);
    }
    return value;
}

// The fewest bytes a record can take at a version: what a list's count is checked against, so
// that no count asks for more elements than the data could hold.
class MinimumSize final : public Archive {
public:
    explicit MinimumSize(uint32_t version) : Archive(true, version) {}
    size_t size = 0;

    void Field(std::string_view, bool&) override { size += 1; }
    void Field(std::string_view, int32_t&) override { size += 4; }
    void Field(std::string_view, int64_t&) override { size += 8; }
    void Field(std::string_view, float&) override { size += 4; }
    void Field(std::string_view, double&) override { size += 8; }
    void Field(std::string_view, std::string&) override { size += 4; }
    using Archive::Field;

private:
    std::string Path() const override { return {}; }
    void RecordField(std::string_view, SaveRecordKind, void* record,
                     void (*sync)(void*, Archive&)) override {
        // Nested records add no bytes of their own, so their fields are counted directly.
        sync(record, *this);
    }
    void ListField(std::string_view, const RecordListSlot&) override { size += 4; }
};

}  // namespace

std::string BinaryReader::Read(std::string_view bytes, const RecordRef& record) {
    const std::string_view expected = SaveRecordKindName(record.kind);
    const std::string what = "Binary " + std::string(expected) + " data";
    // The reads at fixed offsets below rely on these 12 bytes (8 of header, 4 of check value)
    // being there.
    if (bytes.size() < kBinaryHeaderSize + kBinaryTrailerSize) {
        return what + " of " + std::to_string(bytes.size()) +
               " bytes is too short to hold a record (it needs at least " +
               std::to_string(kBinaryHeaderSize + kBinaryTrailerSize) + ")";
    }
    if (bytes.substr(0, kBinaryMagic.size()) != kBinaryMagic) {
        return what + " does not start with the save format's mark";
    }
    const size_t checked = bytes.size() - kBinaryTrailerSize;
    // Checked before version and kind, so a damaged header is reported as damage and not as a
    // foreign version.
    if (Engine::Crc32(bytes.substr(0, checked)) != U32At(bytes.data() + checked)) {
        return what + " fails its check value: it is damaged or cut short";
    }
    const uint16_t version = U16At(bytes, 4);
    if (version < 1 || version > kCurrentVersion) {
        return what + " is of save format version " + std::to_string(version) +
               ", but this build reads versions 1 to " + std::to_string(kCurrentVersion);
    }
    const auto kind = static_cast<SaveRecordKind>(U16At(bytes, 6));
    if (kind != record.kind) {
        const std::string_view found = SaveRecordKindName(kind);
        return what + " holds " +
               (found.empty() ? "an unknown record (kind " + std::to_string(U16At(bytes, 6)) + ")"
                              : "a " + std::string(found) + " record") +
               " instead";
    }
    // The payload leaves out header and check value: of 20 bytes in all, it is bytes 8 to 15.
    BinaryReader reader(bytes.substr(kBinaryHeaderSize, checked - kBinaryHeaderSize), version,
                        kind);
    record.Sync(reader);
    if (!reader.Failed() && reader.at_ != reader.payload_.size()) {
        reader.Fail(what + " has " + std::to_string(reader.payload_.size() - reader.at_) +
                    " bytes after the end of the record, at offset " +
                    std::to_string(reader.Offset()));
    }
    return reader.Error();
}

BinaryReader::BinaryReader(std::string_view payload, uint32_t version, SaveRecordKind kind)
    : Archive(true, version), payload_(payload), path_(SaveRecordKindName(kind)) {}

size_t BinaryReader::Offset() const {
    return kBinaryHeaderSize + at_;
}

// Every payload read goes through here. A zero size still gives a non-null pointer, so null means
// failure only.
const char* BinaryReader::Take(std::string_view name, size_t size) {
    if (Failed()) {
        return nullptr;
    }
    // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + size could where
    // size_t has 32 bits.
    if (payload_.size() - at_ < size) {
        FailField(name, "needs " + std::to_string(size) + " bytes at offset " +
                            std::to_string(Offset()) + ", but only " +
                            std::to_string(payload_.size() - at_) + " are left");
        return nullptr;
    }
    const char* at = payload_.data() + at_;
    at_ += size;
    return at;
}

bool BinaryReader::TakeU32(std::string_view name, uint32_t& value) {
    const char* at = Take(name, 4);
    if (at == nullptr) {
        return false;
    }
    value = U32At(at);
    return true;
}

bool BinaryReader::TakeU64(std::string_view name, uint64_t& value) {
    const char* at = Take(name, 8);
    if (at == nullptr) {
        return false;
    }
    // The low half comes first, as PutU64 writes it.
    value = static_cast<uint64_t>(U32At(at + 4)) << 32 | U32At(at);
    return true;
}

void BinaryReader::Field(std::string_view name, bool& value) {
    const char* at = Take(name, 1);
    if (at == nullptr) {
        return;
    }
    const auto byte = static_cast<uint8_t>(*at);
    if (byte > 1) {
        // Take has already moved past the byte, hence the offset less one.
        FailField(name, "holds " + std::to_string(byte) + " at offset " +
                            std::to_string(Offset() - 1) + ", where a flag (0 or 1) belongs");
        return;
    }
    value = byte == 1;
}

void BinaryReader::Field(std::string_view name, int32_t& value) {
    uint32_t raw = 0;
    if (TakeU32(name, raw)) {
        value = static_cast<int32_t>(raw);
    }
}

void BinaryReader::Field(std::string_view name, int64_t& value) {
    uint64_t raw = 0;
    if (TakeU64(name, raw)) {
        value = static_cast<int64_t>(raw);
    }
}

void BinaryReader::Field(std::string_view name, float& value) {
    uint32_t raw = 0;
    if (TakeU32(name, raw)) {
        // Copies the bits instead of converting the number, so negative zero and NaN come back as
        // they were saved.
        value = std::bit_cast<float>(raw);
    }
}

void BinaryReader::Field(std::string_view name, double& value) {
    uint64_t raw = 0;
    if (TakeU64(name, raw)) {
        value = std::bit_cast<double>(raw);
    }
}

void BinaryReader::Field(std::string_view name, std::string& value) {
    uint32_t size = 0;
    if (!TakeU32(name, size)) {
        return;
    }
    if (const char* at = Take(name, size)) {
        value.assign(at, size);
    }
}

// The kind is ignored because the bytes do not hold one for nested records; the path entry is
// there only for messages.
void BinaryReader::RecordField(std::string_view name, SaveRecordKind, void* record,
                               void (*sync)(void*, Archive&)) {
    if (Failed()) {
        return;
    }
    path_.Push(name);
    sync(record, *this);
    path_.Pop();
}

void BinaryReader::ListField(std::string_view name, const RecordListSlot& slot) {
    uint32_t count = 0;
    if (!TakeU32(name, count)) {
        return;
    }
    // Runs a fresh element's field list through the counter to learn its least size.
    MinimumSize smallest(Version());
    slot.syncFresh(smallest);
    const size_t left = payload_.size() - at_;
    // With 10 bytes left and elements of at least 4, a count above 2 is refused before resize can
    // allocate. Dividing avoids the overflow that count times size could hit, and the first test
    // avoids dividing by zero.
    if (smallest.size > 0 && count > left / smallest.size) {
        FailField(name, "claims " + std::to_string(count) + " elements at offset " +
                            std::to_string(Offset() - 4) + ", but the " + std::to_string(left) +
                            " bytes left hold at most " + std::to_string(left / smallest.size));
        return;
    }
    slot.resize(slot.list, count);
    path_.Push(name);
    // A failed element ends the loop; the list keeps its full size, with the later elements left
    // as resize made them.
    for (size_t i = 0; i < count && !Failed(); ++i) {
        path_.PushIndex(i);
        slot.syncElement(slot.list, i, *this);
        path_.Pop();
    }
    path_.Pop();
}

}  // namespace Vela::detail
