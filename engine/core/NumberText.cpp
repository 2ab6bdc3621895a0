/*
 * Formats and parses numbers with the standard to_chars and from_chars, which ignore the locale.
 * The public parsers share one template that trims the text, demands that the number fill all of
 * it, and settles results outside the type's range. Variants with a fallback wrap the ones
 * returning bool, and the lenient one tries an integer before a float. Formatting handles NaN and
 * infinities first, so their spelling stays fixed.
 */
#include "engine/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

#include "engine/math/Mathf.h"

namespace Engine::NumberText {
namespace {

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

/// Trims whitespace and a single leading '+' (from_chars rejects '+'). False when what is left
/// cannot start a number: empty, or a second sign.
bool PrepareNumber(std::string_view& text) {
    while (!text.empty() && IsAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its '+' and parse as -5.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            return false;
        }
    }
    return !text.empty();
}

/// For a valid decimal float text that from_chars found out of range: whether its magnitude is
/// below one (an underflow) rather than huge. Only the decimal order of magnitude matters.
bool IsUnderflow(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    const size_t exponentAt = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponentAt);
    int64_t order = 0;
    bool found = false;
    // Text without a point acts as if the point stood after its last digit.
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    for (size_t i = 0; i < mantissa.size() && !found; ++i) {
        if (mantissa[i] >= '1' && mantissa[i] <= '9') {
            // The power of ten of the first nonzero digit: "123.4" gives 3 - 0 - 1 = 2, and
            // "0.001" gives -(4 - 1) = -3.
            order =
                i < point ? static_cast<int64_t>(point - i) - 1 : -static_cast<int64_t>(i - point);
            found = true;
        }
    }
    int64_t exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = text.substr(exponentAt + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
            digits.remove_prefix(1);
        }
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        if (result.ec == std::errc::result_out_of_range) {
            return negative;  // an exponent with more than 18 digits decides alone
        }
        exponent = negative ? -exponent : exponent;
    }
    // Of one sign, the two decide alone; summed, an exponent near the 64-bit limit overflows.
    if ((order < 0) == (exponent < 0)) {
        return order < 0;
    }
    return order + exponent < 0;
}

// `out` is written only on success, so callers keep their value when parsing fails.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    if (!PrepareNumber(text)) {
        return false;
    }
    T value{};
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(text.data(), text.data() + text.size(), value,
                                 std::chars_format::general);
    } else {
        result = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    }
    // Catches trailing characters as in "12x", and text with no number, where the end pointer
    // stays at the start. A number out of range is still consumed whole and passes on to the
    // checks below.
    if (result.ptr != text.data() + text.size()) {
        return false;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (result.ec == std::errc::result_out_of_range && IsUnderflow(text)) {
            // Negating a floating zero keeps the sign, so "-1e-400" reads as -0.
            out = text.front() == '-' ? -T(0) : T(0);
            return true;
        }
    }
    if (result.ec != std::errc()) {
        return false;
    }
    out = value;
    return true;
}

template <class T>
std::string FormatShortest(T value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating null, so the string is built from the end pointer.
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatInt(int64_t value) {
    // The longest value, the int64 minimum, takes 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string FormatFloat(double value) {
    return FormatShortest(value);
}

std::string FormatFloat(float value) {
    return FormatShortest(value);
}

std::string FormatFloat(double value, int decimals) {
    if (std::isnan(value) || std::isinf(value)) {
        return FormatShortest(value);
    }
    // The clamp also bounds the buffer: a sign, 309 digits, a point and 20 decimals make 331
    // characters.
    decimals = std::clamp(decimals, 0, 20);
    // The largest double has 309 integer digits.
    char buffer[352];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // -0.001 with two decimals prints as "-0.00"; having no digit but zero, it loses the sign and
    // becomes "0.00".
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

bool TryParseInt(std::string_view text, int64_t& out) {
    return ParseWhole(text, out);
}

bool TryParseInt32(std::string_view text, int32_t& out) {
    return ParseWhole(text, out);
}

bool TryParseFloat(std::string_view text, double& out) {
    return ParseWhole(text, out);
}

bool TryParseFloat32(std::string_view text, float& out) {
    return ParseWhole(text, out);
}

int32_t ParseInt(std::string_view text, int32_t fallback) {
    int32_t value = 0;
    return TryParseInt32(text, value) ? value : fallback;
}

double ParseFloat(std::string_view text, double fallback) {
    double value = 0;
    return TryParseFloat(text, value) ? value : fallback;
}

float ParseFloat32(std::string_view text, float fallback) {
    float value = 0;
    return TryParseFloat32(text, value) ? value : fallback;
}

// "3000000000" fits int64 and clamps to 2147483647, while "2.5" goes through the float path and
// gives 3. Integer text too long for int64 also takes the float path and saturates, but "1e400"
// fails both and gives the fallback.
int32_t ParseIntLenient(std::string_view text, int32_t fallback) {
    int64_t whole = 0;
    if (TryParseInt(text, whole)) {
        return static_cast<int32_t>(std::clamp<int64_t>(whole, INT32_MIN, INT32_MAX));
    }
    double value = 0;
    if (TryParseFloat(text, value)) {
        return Mathf::SaturatingCast<int32_t>(std::round(value));
    }
    return fallback;
}

}  // namespace Engine::NumberText
