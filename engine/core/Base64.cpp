/*
 * Converts between bytes and Base64 text through lookup tables built at compile time. Encoding
 * packs three bytes into a 24-bit group and writes it as two 12-bit halves; decoding joins four
 * 6-bit values back into such a group. The decoder runs a fast loop up to the last group, which
 * goes to a slower checking routine that knows about padding. The same routine words the error
 * when the fast loop meets a bad character.
 */
#include "engine/core/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace Engine::Base64 {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kInvalid = 0xFF;

// Starts with every entry invalid, so '=' and bytes of 128 and up are refused without tests of
// their own.
constexpr std::array<uint8_t, 256> MakeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& entry : table) {
        entry = kInvalid;
    }
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
    }
    return table;
}
constexpr std::array<uint8_t, 256> kDecode = MakeDecodeTable();

uint32_t Byte(std::string_view bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]);
}

// The cast to unsigned keeps a char of 128 or more from becoming a negative index.
uint8_t Sextet(std::string_view text, size_t at) {
    return kDecode[static_cast<uint8_t>(text[at])];
}

// The two characters of every 12 bits, so a group of three bytes takes two lookups.
using Pair = std::array<char, 2>;
constexpr std::array<Pair, 4096> MakePairTable() {
    std::array<Pair, 4096> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        table[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
    }
    return table;
}
constexpr std::array<Pair, 4096> kPairs = MakePairTable();

void PutGroup(char* out, uint32_t group) {
    std::memcpy(out, kPairs[group >> 12 & 0xFFF].data(), 2);
    std::memcpy(out + 2, kPairs[group & 0xFFF].data(), 2);
}

// Decodes the group at `at`, the text's last when `last`; false, with the message, when it is
// not canonical. Only the last group may carry padding.
bool DecodeGroup(std::string_view text, size_t at, bool last, char*& out, std::string& error) {
    size_t padding = 0;
    if (last) {
        // A '=' in third place counts only when the fourth is '=' too. In "TQ=u" the padding is 0,
        // so the loop below meets the '=' and reports it.
        padding = text[at + 3] == '=' ? (text[at + 2] == '=' ? 2 : 1) : 0;
    }
    uint32_t group = 0;
    for (size_t k = 0; k < 4 - padding; ++k) {
        const uint8_t value = Sextet(text, at + k);
        if (value == kInvalid) {
            error = text[at + k] == '='
                        ? "Base64 padding at offset " + std::to_string(at + k) + " before the end"
                        : "Base64 text has a character that is not in its alphabet at offset " +
                              std::to_string(at + k);
            return false;
        }
        // The first character lands in bits 23 to 18, the fourth in bits 5 to 0.
        group |= static_cast<uint32_t>(value) << (18 - 6 * k);
    }
    // With padding, the characters carry more bits than the bytes need: 18 for two bytes, 12 for
    // one. "TQ==" gives 0x4D0000 and passes; "TR==" gives 0x4D1000 and is refused, since both
    // would otherwise decode to the same byte.
    if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0)) {
        error =
            "Base64 text has unused bits set in its last group, at offset " + std::to_string(at);
        return false;
    }
    *out++ = static_cast<char>(group >> 16 & 0xFF);
    if (padding < 2) {
        *out++ = static_cast<char>(group >> 8 & 0xFF);
    }
    if (padding < 1) {
        *out++ = static_cast<char>(group & 0xFF);
    }
    return true;
}

}  // namespace

std::string Encode(std::string_view bytes) {
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    char* out = text.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, out += 4) {
        PutGroup(out, Byte(bytes, i) << 16 | Byte(bytes, i + 1) << 8 | Byte(bytes, i + 2));
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Absent bytes count as zero, which leaves the unused bits zero as the decoder demands.
        // The byte 0x4D first becomes "TQAA", then the padding overwrites the tail to give "TQ==".
        PutGroup(out, Byte(bytes, i) << 16 | (rest == 2 ? Byte(bytes, i + 1) << 8 : 0));
        out[3] = '=';
        if (rest == 1) {
            out[2] = '=';
        }
    }
    return text;
}

bool Decode(std::string_view text, std::string& bytes, std::string& error) {
    // Clearing comes before any reading, so `text` must not be a view into `bytes`.
    bytes.clear();
    if (text.size() % 4 != 0) {
        error = "Base64 text of " + std::to_string(text.size()) +
                " characters is not a whole number of 4-character groups";
        return false;
    }
    if (text.empty()) {
        return true;
    }
    // Sized for no padding; `begin` and `out` point into this storage, so it must not be resized
    // until decoding ends.
    bytes.resize(text.size() / 4 * 3);
    char* const begin = bytes.data();
    char* out = begin;
    const size_t last = text.size() - 4;
    for (size_t at = 0; at < last; at += 4) {
        const uint8_t a = Sextet(text, at);
        const uint8_t b = Sextet(text, at + 1);
        const uint8_t c = Sextet(text, at + 2);
        const uint8_t d = Sextet(text, at + 3);
        // Every valid value is below 64, so one test finds any character outside the alphabet;
        // the careful decode then names the first.
        if ((a | b | c | d) >= 64) {
            // The result can be ignored: one of the four characters is known to be invalid, so
            // this call fails and fills `error`.
            DecodeGroup(text, at, false, out, error);
            bytes.clear();
            return false;
        }
        const uint32_t group = static_cast<uint32_t>(a) << 18 | static_cast<uint32_t>(b) << 12 |
                               static_cast<uint32_t>(c) << 6 | d;
        out[0] = static_cast<char>(group >> 16);
        out[1] = static_cast<char>(group >> 8 & 0xFF);
        out[2] = static_cast<char>(group & 0xFF);
        out += 3;
    }
    if (!DecodeGroup(text, last, true, out, error)) {
        bytes.clear();
        return false;
    }
    // Drops the bytes that padding stood for: "TWFuTQ==" reserves 6 and keeps 4.
    bytes.resize(static_cast<size_t>(out - begin));
    return true;
}

}  // namespace Engine::Base64
