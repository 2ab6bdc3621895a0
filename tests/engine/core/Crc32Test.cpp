#include "engine/core/Crc32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
namespace {

// The polynomial applied one bit at a time: slow, but plainly the definition.
uint32_t BitwiseCrc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) {
        c ^= static_cast<uint8_t>(b);
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
    }
    return c ^ 0xFFFFFFFFu;
}

std::string MixedBytes(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<char>(state >> 23);
    }
    return bytes;
}

TEST(Crc32Test, KnownCheckValues) {
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("a"), 0xE8B7BE43u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    EXPECT_EQ(Crc32(std::string(32, '\0')), 0x190A55ADu);
    EXPECT_EQ(Crc32(std::string(32, '\xFF')), 0xFF6CAB0Bu);
}

// Every length around the 8-byte steps, from every alignment, so both the steps and the
// bytes left after them are covered.
TEST(Crc32Test, MatchesTheBitwiseDefinitionAtEveryLengthAndAlignment) {
    const std::string bytes = MixedBytes(4096 + 80);
    const std::string_view all = bytes;
    for (size_t start = 0; start < 8; ++start) {
        for (size_t length = 0; length <= 72; ++length) {
            const std::string_view piece = all.substr(start, length);
            ASSERT_EQ(Crc32(piece), BitwiseCrc32(piece)) << start << "+" << length;
        }
    }
    EXPECT_EQ(Crc32(all), BitwiseCrc32(all));
    EXPECT_EQ(Crc32(all.substr(3)), BitwiseCrc32(all.substr(3)));
}

}  // namespace
}  // namespace Engine
