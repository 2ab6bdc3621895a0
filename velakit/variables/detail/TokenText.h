#pragma once
// Bounded text replacement shared by the token passes.

#include <cstddef>
#include <string>
#include <string_view>

namespace Vela::detail {

/// Token replacement never grows a text past this many characters (a longer original text is
/// its own limit), so tokens that expand to themselves cannot grow without bound.
inline constexpr size_t kMaxTokenTextLength = 64 * 1024;

/// The length limit for a text that started out `originalLength` characters long.
inline size_t TokenTextLimit(size_t originalLength) {
    return originalLength > kMaxTokenTextLength ? originalLength : kMaxTokenTextLength;
}

/// Replaces every `token` in `text`, left to right. A replacement that would take the result
/// past `limit` is not made (that token and the rest stay as written); false then.
bool ReplaceAllBounded(std::string& text, std::string_view token, std::string_view replacement,
                       size_t limit);

}  // namespace Vela::detail
