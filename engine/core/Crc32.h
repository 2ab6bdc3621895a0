#pragma once
// CRC-32 (the IEEE 802.3 polynomial, reflected, as zip and PNG use it).

#include <cstdint>
#include <string_view>

namespace Engine {

uint32_t Crc32(std::string_view bytes);

}  // namespace Engine
