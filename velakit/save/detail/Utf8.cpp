/*
 * Walks the bytes once, decoding each sequence to its code point, and gives up at the first one
 * that breaks a rule; an empty text passes.
 */
#include "velakit/save/detail/Utf8.h"

#include <cstdint>

namespace Vela::detail {

bool IsPlainUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto b = static_cast<uint8_t>(text[i]);
        if (b < 0x80) {
            if (b == 0) {
                return false;
            }
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t low = 0;
        uint32_t code = 0;
        if ((b & 0xE0) == 0xC0) {
            length = 2;
            // The smallest code point that needs this length. The bytes C0 80 decode to 0, below
            // 0x80, and are refused as overlong.
            low = 0x80;
            code = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            low = 0x800;
            code = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            low = 0x10000;
            code = b & 0x07;
        } else {
            return false;
        }
        // Must precede the loop below, which would otherwise read past the view when a sequence is
        // cut short at its end.
        if (n - i < length) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<uint8_t>(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            code = code << 6 | (c & 0x3F);
        }
        if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace Vela::detail
