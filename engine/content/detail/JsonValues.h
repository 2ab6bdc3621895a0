#pragma once
// Small readings of JSON values shared by the content readers.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine::detail {

/// The value as compact JSON, cut short for messages.
std::string ShortText(const nlohmann::json& value);

/// A whole number (an integral float such as 3.0 included) that fits in 64 bits.
bool ReadInteger(const nlohmann::json& value, int64_t& out);

}  // namespace Engine::detail
