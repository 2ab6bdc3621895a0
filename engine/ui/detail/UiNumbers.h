#pragma once
// How the UI takes authored sizes, borders and spacings: never negative, and 0 for a value that
// is not a finite number.

#include <algorithm>
#include <cmath>

namespace Engine::detail {

inline float NonNegative(float value) {
    return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
}

}  // namespace Engine::detail
