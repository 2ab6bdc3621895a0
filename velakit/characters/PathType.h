#pragma once
// How a character walks a path's nodes. Only the kind that a restored path starts as is needed
// so far; the others arrive with the characters.

#include <cstdint>

namespace Vela {

enum class PathType : int32_t {
    /// From the first node to the last, once.
    ForwardOnly = 2,
};

}  // namespace Vela
