#include "engine/core/Crc32.h"

#include <array>
#include <cstddef>

namespace Engine {
namespace {

// Slicing by sixteen: table k gives the CRC of a byte followed by k zero bytes, so sixteen
// bytes are folded in with sixteen independent lookups instead of sixteen dependent ones.
using Tables = std::array<std::array<uint32_t, 256>, 16>;

constexpr Tables MakeTables() {
    Tables tables{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        tables[0][n] = c;
    }
    for (size_t k = 1; k < tables.size(); ++k) {
        for (size_t n = 0; n < 256; ++n) {
            const uint32_t previous = tables[k - 1][n];
            tables[k][n] = previous >> 8 ^ tables[0][previous & 0xFF];
        }
    }
    return tables;
}
constexpr Tables kTables = MakeTables();

uint32_t LittleEndian32(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// The CRC share of four bytes followed by `zeros` zero bytes.
uint32_t Fold(uint32_t word, size_t zeros) {
    return kTables[zeros + 3][word & 0xFF] ^ kTables[zeros + 2][word >> 8 & 0xFF] ^
           kTables[zeros + 1][word >> 16 & 0xFF] ^ kTables[zeros][word >> 24];
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t left = bytes.size();
    for (; left >= 16; left -= 16, at += 16) {
        const uint32_t first = c ^ LittleEndian32(at);
        const uint32_t second = LittleEndian32(at + 4);
        const uint32_t third = LittleEndian32(at + 8);
        const uint32_t fourth = LittleEndian32(at + 12);
        c = Fold(first, 12) ^ Fold(second, 8) ^ Fold(third, 4) ^ Fold(fourth, 0);
    }
    for (; left > 0; --left, ++at) {
        c = kTables[0][(c ^ *at) & 0xFF] ^ c >> 8;
    }
    return c ^ 0xFFFFFFFFu;
}

}  // namespace Engine
