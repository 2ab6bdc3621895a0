#pragma once
// Code points in UTF-8 text: stepping over them, counting them, and mending broken bytes.
//
// A byte that does not start a well-formed sequence (a stray continuation byte, an overlong or
// surrogate form, a sequence cut short) counts as one code point of its own, so stepping always
// moves and never lands inside a well-formed character.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class Utf8 {
public:
    /// The code point that replaces malformed bytes.
    static constexpr char32_t kReplacement = 0xFFFD;

    /// Length in bytes of the code point at `at` (1 for a malformed byte, 0 at the end), and
    /// the code point in `out` (kReplacement for a malformed byte).
    static size_t Decode(std::string_view text, size_t at, char32_t& out);
    /// Where the code point after the one at `at` starts (the text's size at most).
    static size_t Next(std::string_view text, size_t at);
    /// Where the code point before `at` starts (0 at least).
    static size_t Previous(std::string_view text, size_t at);
    static size_t CountCodePoints(std::string_view text);
    /// Appends `text` to `out` with every malformed byte written as U+FFFD, keeping at most
    /// `maxCodePoints` code points of it; returns how many it kept.
    static size_t AppendValid(std::string& out, std::string_view text,
                              size_t maxCodePoints = static_cast<size_t>(-1));
    static void Append(std::string& out, char32_t codePoint);
};

}  // namespace Engine
