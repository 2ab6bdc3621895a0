#pragma once
// Standard Base64 (RFC 4648, section 4: "A-Z a-z 0-9 + /" with "=" padding), read strictly.
//
// The decoder accepts only the canonical text the encoder writes: a length that is a multiple
// of four, no whitespace or line breaks, padding only at the end, and unused bits zero. Anything
// else is refused with a message naming the offset, so a damaged text never decodes to
// something else.

#include <string>
#include <string_view>

namespace Engine::Base64 {

std::string Encode(std::string_view bytes);
/// False, with `error` naming what and where and `bytes` empty, when `text` is not canonical
/// Base64.
bool Decode(std::string_view text, std::string& bytes, std::string& error);

}  // namespace Engine::Base64
