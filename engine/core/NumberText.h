#pragma once
// Numbers to text and back, independent of the process locale.
//
// The decimal point is always '.', with no digit grouping, whatever setlocale says: content,
// saves and logs must read the same on every machine. Nothing here throws.
//
// Text accepted by the parsers: optional leading and trailing ASCII whitespace, an optional '+'
// or '-', then the number, with nothing else after it. Floats take decimal digits with an
// optional '.', an optional exponent ("1e30", ".5", "5."), and the words "NaN", "Infinity" and
// "inf" in any letter case. Hexadecimal and digit grouping are rejected.

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::NumberText {

std::string FormatInt(int64_t value);
/// The shortest text that parses back to exactly `value`: "0.1", "100", "1e+30", "-0".
/// NaN is "NaN", infinities are "Infinity" and "-Infinity".
std::string FormatFloat(double value);
/// Shortest text for a float (0.1f gives "0.1", not the digits of its double widening).
std::string FormatFloat(float value);
/// Fixed `decimals` digits after the point (clamped to 0..20), rounded to nearest: "3.14".
/// A result that rounds to zero never shows a minus sign.
std::string FormatFloat(double value, int decimals);

/// Base-10 integer; false when the text is not an integer or does not fit.
bool TryParseInt(std::string_view text, int64_t& out);
bool TryParseInt32(std::string_view text, int32_t& out);
/// False for anything but a whole float text, and when the magnitude is too large for the type.
/// A magnitude too small for the type reads as zero of the same sign.
bool TryParseFloat(std::string_view text, double& out);
/// As TryParseFloat, rounding directly to float (no double rounding through a double).
bool TryParseFloat32(std::string_view text, float& out);

/// The integer, or `fallback` when the text is not an int32 ("3.7" included).
int32_t ParseInt(std::string_view text, int32_t fallback = 0);
double ParseFloat(std::string_view text, double fallback = 0);
float ParseFloat32(std::string_view text, float fallback = 0);
/// Accepts integer or float text; floats round to the nearest integer (halves away from zero),
/// saturating at the int32 limits, NaN giving 0. Other text gives `fallback`.
int32_t ParseIntLenient(std::string_view text, int32_t fallback = 0);

}  // namespace Engine::NumberText
