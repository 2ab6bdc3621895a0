#pragma once
// UTF-8 as the UI reads and writes it: decoding that never fails (each invalid sequence reads as
// one U+FFFD) and encoding of code points.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// The code point starting at byte `pos` of `text`, moving `pos` past it. Bytes that do not form
/// a well-formed sequence (stray continuation bytes, overlong forms, surrogates, values above
/// U+10FFFF, sequences cut short) read as U+FFFD, one for each maximal ill-formed part, the way
/// the Unicode standard recommends. `pos` must be below `text.size()`.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

/// The number of code points `text` decodes to.
size_t CountUtf8(std::string_view text);

/// Appends `codepoint` as UTF-8; invalid values (surrogates, above U+10FFFF) append U+FFFD.
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace Engine
