// The array texts of the remembered components.

#include <gtest/gtest.h>

#include <cmath>

#include "velakit/save/ArrayText.h"

namespace {

using Vela::ArrayText;

// Checks both directions of the list texts: pieces joined by "|", with separators inside a string
// escaped, and an error in place of a list when a piece does not fit.
TEST(ArrayText, ListsReadBackAsWritten) {
    const std::vector<int32_t> ints = {3, -1, 2147483647};
    EXPECT_EQ(ArrayText::ArrayToString(ints), "3|-1|2147483647");
    EXPECT_EQ(*ArrayText::StringToIntArray("3|-1|2147483647"), ints);

    const std::vector<float> floats = {0.1f, std::nextafter(1.0f, 2.0f), -0.0f};
    // The text has to show the sign of -0, because the comparison of the lists below treats -0 and
    // 0 as equal.
    EXPECT_EQ(ArrayText::ArrayToString(floats), "0.1|1.0000001|-0");
    EXPECT_EQ(*ArrayText::StringToFloatArray(ArrayText::ArrayToString(floats)), floats);

    const std::vector<bool> flags = {true, false};
    EXPECT_EQ(ArrayText::ArrayToString(flags), "True|False");
    EXPECT_EQ(*ArrayText::StringToBoolArray("True|False|yes|"),
              (std::vector<bool>{true, false, true, true}));

    // The last text is the hard one: its escaped form "a*COLON*PIPE*" also contains "*PIPE*", so
    // undoing pipes before colons would give "a*COLON|".
    const std::vector<std::string> texts = {"a|b", "x:4", "", "a:PIPE*"};
    EXPECT_EQ(ArrayText::ArrayToString(texts), "a*PIPE*b|x*COLON*4||a*COLON*PIPE*");
    EXPECT_EQ(*ArrayText::StringToStringArray(ArrayText::ArrayToString(texts)), texts);

    EXPECT_EQ(ArrayText::ArrayToString(std::vector<int32_t>{}), "");
}

TEST(ArrayText, EmptyTextsAndBadPiecesGiveNone) {
    // An empty list is written as "", but "" does not read back as an empty list.
    EXPECT_FALSE(ArrayText::StringToIntArray(""));
    EXPECT_FALSE(ArrayText::StringToFloatArray(""));
    EXPECT_FALSE(ArrayText::StringToBoolArray(""));
    EXPECT_FALSE(ArrayText::StringToStringArray(""));

    const auto ints = ArrayText::StringToIntArray("1|two|3");
    ASSERT_FALSE(ints);
    EXPECT_EQ(ints.Error(),
              "Piece 1 (\"two\") of the whole number array text is not a whole number");
    EXPECT_FALSE(ArrayText::StringToIntArray("1||3"));
    EXPECT_FALSE(ArrayText::StringToIntArray("99999999999"));
    EXPECT_FALSE(ArrayText::StringToFloatArray("1,5"));
}

}  // namespace
