#pragma once
// Escaping of separators inside saved texts, in one pass each way.
//
// Writing replaces, at each position, the first plain text of the table that starts there by its
// escape; reading replaces, at each position, the first escape that starts there by its plain
// text, and moves past what it wrote. So a text that holds part of an escape ("a:PIPE*", saved
// "a*COLON*PIPE*") reads back exactly, where replacing one escape after the other would find
// "*PIPE*" across the two.

#include <span>
#include <string>
#include <string_view>

namespace Vela {

struct TextEscape {
    std::string_view plain;
    std::string_view escaped;

    /// Every plain text of the table replaced by its escape.
    static std::string Escape(std::string_view text, std::span<const TextEscape> table);
    /// Every escape of the table replaced by its plain text.
    static std::string Unescape(std::string_view text, std::span<const TextEscape> table);
};

}  // namespace Vela
