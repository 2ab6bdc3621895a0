#pragma once
// Embedding levels of one paragraph for the text layout: which characters run right to left.
//
// This is the implicit part of the Unicode bidirectional algorithm, enough for Hebrew and Arabic
// text with Latin words and numbers inside it (and the other way round):
// - the paragraph's direction comes from its first strong character (left to right when none);
// - characters are classed by their Unicode block (letters of the right-to-left blocks, the
//   marks written over them, digits, number separators and terminators, spaces, punctuation and
//   symbols), with the marks LRM and RLM as strong characters;
// - numbers, their separators and terminators, neutrals between runs of one direction, and the
//   levels of numbers and of left-to-right text inside right-to-left text are resolved by the
//   standard's weak, neutral and implicit rules.
// Not done: explicit embeddings, overrides and isolates (their characters count as neutrals),
// bracket pairs (brackets resolve as other neutrals; shaping still mirrors them in right-to-left
// runs), and telling Arabic letters from Hebrew ones for the digits after them.

#include <cstdint>
#include <span>

namespace Engine::detail {

enum class BidiClass : uint8_t {
    L = 0,    // left-to-right letters
    R = 1,    // right-to-left letters
    EN = 2,   // digits
    AN = 3,   // Arabic-Indic digits
    ES = 4,   // plus and minus
    ET = 5,   // currency, percent and degree signs
    CS = 6,   // separators inside numbers
    NSM = 7,  // marks, which take the class of what they mark
    WS = 8,   // spaces
    ON = 9,   // other neutrals
};

BidiClass ClassOf(char32_t c);

/// Writes each character's embedding level (even: left to right) into `levels` and returns the
/// paragraph's level (0 or 1). `classes` is scratch space of the text's length.
uint8_t ResolveBidiLevels(std::span<const char32_t> text, std::span<BidiClass> classes,
                          std::span<uint8_t> levels);

}  // namespace Engine::detail
