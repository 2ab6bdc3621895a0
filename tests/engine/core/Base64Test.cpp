/*
 * Checks the Base64 encoder and decoder against fixed pairs, against each other over many lengths,
 * and against text the decoder must refuse. Decode answers in three ways: its bool result, the
 * bytes it fills and an error text. The refusal table compares that error text whole, so wording
 * and offsets are part of what is held fixed. The tests share no state and can run in any order.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

TEST(Base64Test, EncodesTheStandardVectors) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\0\0", 3), "AAAA"},
        {"\xFB\xEF\xFF", "++//"},
        {std::string("\xFF\0", 2), "/wA="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        // Starts non-empty so that a decoder that appended to its output, or left it alone for
        // empty text, would fail the comparison.
        std::string bytes = "left over";
        std::string error;
        ASSERT_TRUE(Base64::Decode(c.text, bytes, error)) << c.text << ": " << error;
        EXPECT_EQ(bytes, c.bytes);
    }
}

// Every byte value in every position of a group, and every length of the last group.
TEST(Base64Test, EveryByteAndLengthRoundTrips) {
    // 256 is one more than a multiple of 3, so each repeat moves a given byte value one place
    // along in its 3-byte group.
    std::string all;
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (int b = 0; b < 256; ++b) {
            all += static_cast<char>(b);
        }
    }
    // Steps by 1 up to 40, then by 37. 37 leaves 1 on division by 3, so the last group keeps
    // changing size.
    for (size_t length = 0; length <= all.size(); length += length < 40 ? 1 : 37) {
        const std::string bytes = all.substr(all.size() - length);
        const std::string text = Base64::Encode(bytes);
        ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
        std::string back;
        std::string error;
        ASSERT_TRUE(Base64::Decode(text, back, error)) << length << ": " << error;
        ASSERT_EQ(back, bytes) << length;
    }
}

// Only the canonical text decodes; the first fault in the text is the one named.
TEST(Base64Test, NonCanonicalTextIsRefusedWithWhatAndWhere) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string notInAlphabet =
        "Base64 text has a character that is not in its alphabet at offset ";
    // Length is judged first: the 9-character text has a newline at offset 4 but gets the length
    // message. For unused bits, 'h' is 33, binary 100001; a single byte takes its top two bits,
    // and the leftover 0001 is not zero.
    const Case cases[] = {
        {"Zm9vY", "Base64 text of 5 characters is not a whole number of 4-character groups"},
        {"Zm9v\nYmFy", "Base64 text of 9 characters is not a whole number of 4-character groups"},
        {"Zm-v", notInAlphabet + "2"},
        {"Zm9vYm_y", notInAlphabet + "6"},
        {"Zm9v Zm9vYmF", notInAlphabet + "4"},
        {"Zm9vYmFyZm9vYmF\xC3", notInAlphabet + "15"},
        {std::string("Zm9v\0mFy", 8), notInAlphabet + "4"},
        {"Zm-vZm-v", notInAlphabet + "2"},
        {"Z=-v", "Base64 padding at offset 1 before the end"},
        {"Z-=v", notInAlphabet + "1"},
        {"Zg==Zm9v", "Base64 padding at offset 2 before the end"},
        {"Zm9vZm=v", "Base64 padding at offset 6 before the end"},
        {"Zm9v=m8=", "Base64 padding at offset 4 before the end"},
        {"Zm9vZ===", "Base64 padding at offset 5 before the end"},
        {"====", "Base64 padding at offset 0 before the end"},
        {"Zm9vZh==", "Base64 text has unused bits set in its last group, at offset 4"},
        {"Zm9=", "Base64 text has unused bits set in its last group, at offset 0"},
    };
    for (const Case& c : cases) {
        std::string bytes;
        std::string error;
        EXPECT_FALSE(Base64::Decode(c.text, bytes, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace Engine
