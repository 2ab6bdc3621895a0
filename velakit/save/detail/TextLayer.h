#pragma once
// What the Json and XML formats share: their texts never hold "|" or "*", so neither the save
// file's "||" divider, its "*DOUBLEPIPE*" escape nor the Json scene delimiter can ever be found
// inside a record; and the few field values that cannot be written as text.

#include <array>
#include <string>
#include <string_view>

namespace Vela::detail {

/// Writes every "|" and "*" of a finished Json or XML text as the format's own escape for that
/// character. Both formats allow the escapes anywhere a value's characters stand, and neither
/// uses the characters in its markup, so the text reads back the same.
void HideDelimiters(std::string& text, std::string_view pipeEscape, std::string_view starEscape);

/// The bytes a writer escapes, marked by their value.
using EscapedBytes = std::array<bool, 256>;

/// Appends `text` to `out`, each byte that `escaped` marks replaced by what `escape(byte)`
/// appends to `out` in its place.
template <class Escape>
void AppendEscaped(std::string& out, std::string_view text, const EscapedBytes& escaped,
                   Escape&& escape) {
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (escaped[c]) {
            out.append(text, plain, i - plain);
            escape(c);
            plain = i + 1;
        }
    }
    out.append(text, plain);
}

/// A float as the double whose shortest text is the float's shortest text, so a Json number
/// shows "0.1" rather than the digits of the float widened; exactly the float's value when no
/// such double reads back to the same float.
double ShortestAsDouble(float value);

/// "NaN", "Infinity" or "-Infinity" as a float or double, or false for any other text.
bool ParseNonFinite(std::string_view text, double& value);

}  // namespace Vela::detail
