#pragma once
// CRC-32 (the IEEE 802.3 polynomial, reflected), the Binary save format's check value.

#include <cstdint>
#include <string_view>

namespace Vela::detail {

uint32_t Crc32(std::string_view bytes);

}  // namespace Vela::detail
