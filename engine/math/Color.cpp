/*
 * Converts colours to and from hex text and compares them channel by channel. Parsing and
 * formatting both map a channel to one byte with 255 as full intensity, so text with eight digits
 * survives a round trip.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace Engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

int ToByte(float channel) {
    return static_cast<int>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

bool Color::FromHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return false;
    }
    // Alpha starts opaque because six digits fill just the first three entries.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Written after every digit has parsed, so a failure leaves `out` untouched.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (float channel : {r, g, b, a}) {
        const int byte = ToByte(channel);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

bool Approximately(const Color& x, const Color& y) {
    return Mathf::Approximately(x.r, y.r) && Mathf::Approximately(x.g, y.g) &&
           Mathf::Approximately(x.b, y.b) && Mathf::Approximately(x.a, y.a);
}

}  // namespace Engine
