/*
 * Steps through, counts, writes and mends UTF-8, with Decode as the one judge of what is well
 * formed. Next, Previous, CountCodePoints and AppendValid all rest on the lengths it returns, so
 * they agree on where characters begin. Append goes the other way and does not check its code
 * point.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace Engine {

size_t Utf8::Decode(std::string_view text, size_t at, char32_t& out) {
    // Set first, so that each early return below reports a malformed byte.
    out = kReplacement;
    if (at >= text.size()) {
        return 0;
    }
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this length; E0 80 80 gives 0, below 0x800, and is refused as
    // overlong.
    char32_t least = 0;
    // C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        least = 0x10000;
    } else {
        return 1;
    }
    // `at` is below the size here, so the subtraction cannot wrap.
    if (text.size() - at < length) {
        return 1;
    }
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = byte(at + i);
        if ((next & 0xC0u) != 0x80u) {
            return 1;
        }
        // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 1;
    }
    out = value;
    return length;
}

size_t Utf8::Next(std::string_view text, size_t at) {
    char32_t ignored = 0;
    return at >= text.size() ? text.size() : at + Decode(text, at, ignored);
}

size_t Utf8::Previous(std::string_view text, size_t at) {
    if (at == 0) {
        return 0;
    }
    at = at > text.size() ? text.size() : at;
    // A well-formed character is at most four bytes long: try the starts that could end at `at`.
    for (size_t back = 4; back >= 2; --back) {
        if (at >= back) {
            char32_t ignored = 0;
            // The length must match exactly, or the character found would end before `at`. For "a"
            // and a three-byte character with `at` 4, back 4 decodes length 1 and fails, then back
            // 3 matches and gives 1.
            if (Decode(text, at - back, ignored) == back) {
                return at - back;
            }
        }
    }
    return at - 1;
}

size_t Utf8::CountCodePoints(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at = Next(text, at)) {
        ++count;
    }
    return count;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

size_t Utf8::AppendValid(std::string& out, std::string_view text, size_t maxCodePoints) {
    size_t kept = 0;
    for (size_t at = 0; at < text.size() && kept < maxCodePoints; ++kept) {
        char32_t cp = 0;
        const size_t length = Decode(text, at, cp);
        // The length tells a malformed byte from a genuine U+FFFD in the text, which is three
        // bytes long and is copied as it is.
        if (cp == kReplacement && length == 1) {
            Append(out, kReplacement);
        } else {
            out.append(text.substr(at, length));
        }
        at += length;
    }
    return kept;
}

}  // namespace Engine
