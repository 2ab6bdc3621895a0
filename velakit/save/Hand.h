#pragma once
// Which of a character's hands holds an object.

#include <cstdint>

namespace Vela {

enum class Hand : int32_t { Left = 0, Right = 1 };

/// The number of Hand values, for readers that check them.
inline constexpr int32_t kHandCount = 2;

}  // namespace Vela
