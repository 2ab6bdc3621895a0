#pragma once
// An RGBA colour with float channels, nominally 0..1 (not clamped: HDR values pass through).

#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace Engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    /// Opaque by default: `Color{}` is black, not invisible.
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// Transparent black.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    /// Channel-wise; t is clamped to [0, 1].
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        t = Mathf::Clamp01(t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }

    /// Parses "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; the '#' may be
    /// left out. On failure returns false and leaves `out` as it was.
    static bool FromHex(std::string_view text, Color& out);
    /// "#RRGGBBAA", upper case, channels clamped to 0..1 and rounded to the nearest byte.
    std::string ToHex() const;

    /// Exact comparison; use Approximately for computed values.
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
/// Channel-wise product (tinting).
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
/// Scales all four channels, alpha included.
constexpr Color operator*(const Color& c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c) {
    return c * s;
}

/// Channel-wise Mathf::Approximately.
bool Approximately(const Color& x, const Color& y);

namespace Mathf {
using Engine::Approximately;
}

}  // namespace Engine
