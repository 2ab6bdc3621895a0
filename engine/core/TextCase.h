#pragma once
// Locale-free case changes for authored text (names, verbs, comparison keys). Only ASCII letters
// change; other bytes, including every byte of a multi-byte UTF-8 character, stay as they are.

#include <string>

namespace Engine {

inline std::string ToLowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace Engine
