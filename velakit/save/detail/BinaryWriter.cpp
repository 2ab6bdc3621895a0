/*
 * Encodes one record as bytes by letting its own sync function call Field in declared order, each
 * call appending to one growing string. Names are dropped, so the order and widths here must match
 * what BinaryReader takes. The check value comes last, as it covers everything written before it.
 */
#include "velakit/save/detail/BinaryWriter.h"

#include <bit>
#include <cassert>
#include <limits>

#include "engine/core/Crc32.h"
#include "velakit/save/detail/BinaryLayout.h"

namespace Vela::detail {

std::string BinaryWriter::Write(const RecordRef& record) {
    BinaryWriter writer;
    writer.bytes_.reserve(256);
    writer.bytes_ += kBinaryMagic;
    writer.PutU16(static_cast<uint16_t>(kCurrentVersion));
    writer.PutU16(static_cast<uint16_t>(record.kind));
    record.Sync(writer);
    // The argument is computed before PutU32 appends, so the check value does not cover itself.
    writer.PutU32(Engine::Crc32(writer.bytes_));
    // A member of a local is not moved from automatically; without std::move the bytes would be
    // copied.
    return std::move(writer.bytes_);
}

void BinaryWriter::Field(std::string_view, bool& value) {
    bytes_ += value ? '\1' : '\0';
}

void BinaryWriter::Field(std::string_view, int32_t& value) {
    PutU32(static_cast<uint32_t>(value));
}

void BinaryWriter::Field(std::string_view, int64_t& value) {
    PutU64(static_cast<uint64_t>(value));
}

void BinaryWriter::Field(std::string_view, float& value) {
    PutU32(std::bit_cast<uint32_t>(value));
}

void BinaryWriter::Field(std::string_view, double& value) {
    PutU64(std::bit_cast<uint64_t>(value));
}

void BinaryWriter::Field(std::string_view, std::string& value) {
    // A save text of 4 GiB is far beyond anything the game writes.
    assert(value.size() <= std::numeric_limits<uint32_t>::max());
    PutU32(static_cast<uint32_t>(value.size()));
    bytes_ += value;
}

void BinaryWriter::RecordField(std::string_view, SaveRecordKind, void* record,
                               void (*sync)(void*, Archive&)) {
    sync(record, *this);
}

void BinaryWriter::ListField(std::string_view, const RecordListSlot& slot) {
    // An empty list is four zero bytes and no elements.
    PutU32(static_cast<uint32_t>(slot.size));
    for (size_t i = 0; i < slot.size; ++i) {
        slot.syncElement(slot.list, i, *this);
    }
}

void BinaryWriter::PutU16(uint16_t value) {
    bytes_ += static_cast<char>(value & 0xFF);
    bytes_ += static_cast<char>(value >> 8);
}

void BinaryWriter::PutU32(uint32_t value) {
    // 0x12345678 goes out as 78 56 34 12 whatever the host's byte order.
    const char out[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                         static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    bytes_.append(out, 4);
}

void BinaryWriter::PutU64(uint64_t value) {
    PutU32(static_cast<uint32_t>(value));
    PutU32(static_cast<uint32_t>(value >> 32));
}

}  // namespace Vela::detail
