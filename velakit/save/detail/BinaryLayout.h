#pragma once
// The Binary save format's bytes, before the Base64 text layer:
//
//     magic "VSAV" | u16 version | u16 record kind | the record's fields | u32 CRC-32
//
// Fields come in their declared order: integers little-endian (i32, i64), floats and doubles as
// their raw IEEE-754 bits, bools as one byte 0 or 1, strings as a u32 byte count and the bytes,
// nested records as their fields, lists as a u32 element count and the elements. The check
// value covers every byte before it.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Vela::detail {

inline constexpr std::string_view kBinaryMagic = "VSAV";
inline constexpr size_t kBinaryHeaderSize = 8;
inline constexpr size_t kBinaryTrailerSize = 4;

}  // namespace Vela::detail
