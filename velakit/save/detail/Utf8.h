#pragma once
// Whether a text is well-formed UTF-8. Save texts may hold any bytes; the Json and XML formats
// write the few that are not UTF-8 as Base64, since neither can carry them as text.

#include <string_view>

namespace Vela::detail {

/// Well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF) without NUL.
bool IsPlainUtf8(std::string_view text);

}  // namespace Vela::detail
