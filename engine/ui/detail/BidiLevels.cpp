/*
 * Finds which characters of a paragraph run right to left, in several passes over one array of
 * classes. ClassOf sorts each code point by fixed ranges, ResolveWeak settles marks, separators,
 * terminators and numbers, and ResolveNeutrals then gives spaces and symbols a direction. The
 * order matters: ResolveNeutrals treats only WS and ON as neutral, so NSM, ES, ET and CS must be
 * gone by then. ResolveBidiLevels runs the passes and turns the L, R, EN and AN that remain into
 * levels.
 */
#include "engine/ui/detail/BidiLevels.h"

#include <cassert>

namespace Engine::detail {
namespace {

bool In(char32_t c, char32_t low, char32_t high) {
    return c >= low && c <= high;
}

bool IsHebrewMark(char32_t c) {
    return In(c, 0x0591, 0x05BD) || c == 0x05BF || In(c, 0x05C1, 0x05C2) || In(c, 0x05C4, 0x05C5) ||
           c == 0x05C7;
}

bool IsArabicMark(char32_t c) {
    return In(c, 0x0610, 0x061A) || In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06DC) ||
           In(c, 0x06DF, 0x06E4) || In(c, 0x06E7, 0x06E8) || In(c, 0x06EA, 0x06ED) ||
           In(c, 0x08D3, 0x08FF);
}

bool IsMark(char32_t c) {
    return In(c, 0x0300, 0x036F) || In(c, 0x0483, 0x0489) || In(c, 0x1AB0, 0x1AFF) ||
           In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) || In(c, 0xFE00, 0xFE0F) ||
           In(c, 0xFE20, 0xFE2F) || c == 0xFB1E || IsHebrewMark(c) || IsArabicMark(c);
}

bool IsRightToLeftLetter(char32_t c) {
    // The first range takes in whole blocks, with their marks and digits, so callers must test for
    // those beforehand.
    return In(c, 0x0590, 0x08FF) || In(c, 0xFB1D, 0xFDFF) || In(c, 0xFE70, 0xFEFF) ||
           In(c, 0x10800, 0x10FFF) || In(c, 0x1E800, 0x1EFFF) || c == 0x200F || c == 0x061C;
}

BidiClass AsciiClass(char32_t c) {
    if (In(c, '0', '9')) {
        return BidiClass::EN;
    }
    if (In(c, 'a', 'z') || In(c, 'A', 'Z')) {
        return BidiClass::L;
    }
    switch (c) {
        case ' ':
        case '\t':
            return BidiClass::WS;
        case '+':
        case '-':
            return BidiClass::ES;
        case '#':
        case '$':
        case '%':
            return BidiClass::ET;
        case ',':
        case '.':
        case '/':
        case ':':
            return BidiClass::CS;
        default:
            return BidiClass::ON;
    }
}

// Approximate, by block: letters of any script other than the right-to-left ones are L.
BidiClass OtherClass(char32_t c) {
    // Marks, digits and the comma 0x060C come before the letter test, which would otherwise class
    // those in the right-to-left blocks as R.
    if (IsMark(c)) {
        return BidiClass::NSM;
    }
    if (In(c, 0x0660, 0x0669) || In(c, 0x066B, 0x066C) || In(c, 0x0600, 0x0605)) {
        return BidiClass::AN;
    }
    // Unlike 0x0660 to 0x0669 these are EN, so they join with ES and ET and can become L after
    // Latin text.
    if (In(c, 0x06F0, 0x06F9)) {
        return BidiClass::EN;
    }
    if (c == 0x060C) {
        return BidiClass::CS;
    }
    if (IsRightToLeftLetter(c)) {
        return BidiClass::R;
    }
    if (c == 0x00A0) {
        return BidiClass::CS;
    }
    if (In(c, 0x00A2, 0x00A5) || c == 0x00B0 || c == 0x00B1 || In(c, 0x20A0, 0x20CF) ||
        c == 0x2030 || c == 0x2031 || c == 0x066A) {
        return BidiClass::ET;
    }
    if (In(c, 0x2000, 0x200A) || c == 0x3000) {
        return BidiClass::WS;
    }
    if (c == 0x200E) {
        return BidiClass::L;
    }
    if (In(c, 0x00A1, 0x00BF) || c == 0x00D7 || c == 0x00F7 || In(c, 0x2010, 0x2BFF) ||
        In(c, 0x3001, 0x3003) || In(c, 0xFE50, 0xFE6F) || In(c, 0xFF01, 0xFF0F) ||
        In(c, 0x1F000, 0x1FAFF) || c == 0xFFFD) {
        return BidiClass::ON;
    }
    return BidiClass::L;
}

bool IsNeutral(BidiClass type) {
    return type == BidiClass::WS || type == BidiClass::ON;
}

// What a neutral run sees on either side: numbers count as right to left (rule N1).
BidiClass StrongSide(BidiClass type) {
    return type == BidiClass::L ? BidiClass::L : BidiClass::R;
}

// Weak types: separators between numbers, terminators next to them, numbers after L.
void ResolveWeak(std::span<BidiClass> t, BidiClass start) {
    const size_t n = t.size();
    // A mark at the very start takes the paragraph's direction. Since `previous` holds resolved
    // classes, several marks in a row all take the class of the character they follow.
    BidiClass previous = start;
    for (size_t i = 0; i < n; ++i) {  // W1: marks take the class before them
        if (t[i] == BidiClass::NSM) {
            t[i] = previous;
        }
        previous = t[i];
    }
    // "1,2" becomes three EN, while in "1,,2" neither comma has numbers on both sides, so both end
    // as ON. A plus or minus joins EN only, not AN. The bound is written as i + 1 < n so that an
    // empty text does not wrap.
    for (size_t i = 1; i + 1 < n; ++i) {  // W4: one separator between two numbers
        const bool numbers =
            t[i - 1] == t[i + 1] && (t[i - 1] == BidiClass::EN || t[i - 1] == BidiClass::AN);
        if (numbers &&
            (t[i] == BidiClass::CS || (t[i] == BidiClass::ES && t[i - 1] == BidiClass::EN))) {
            t[i] = t[i - 1];
        }
    }
    for (size_t i = 0; i < n;) {  // W5: terminators next to digits
        if (t[i] != BidiClass::ET) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < n && t[end] == BidiClass::ET) {
            ++end;
        }
        // One digit at either end converts the whole run, so both signs in "$$5" become EN.
        const bool touches =
            (i > 0 && t[i - 1] == BidiClass::EN) || (end < n && t[end] == BidiClass::EN);
        for (size_t k = i; k < end; ++k) {
            t[k] = touches ? BidiClass::EN : BidiClass::ON;  // W6 for the rest
        }
        i = end;
    }
    // Digits follow the last letter before them, or the paragraph's direction when there is none:
    // in "abc 12" they become L, after a Hebrew word they stay EN. AN is left alone and does not
    // change lastStrong.
    BidiClass lastStrong = start;
    for (BidiClass& type : t) {
        if (type == BidiClass::ES || type == BidiClass::CS) {  // W6
            type = BidiClass::ON;
        } else if (type == BidiClass::L || type == BidiClass::R) {
            lastStrong = type;
        } else if (type == BidiClass::EN && lastStrong == BidiClass::L) {  // W7
            type = BidiClass::L;
        }
    }
}

// N1 and N2: a neutral run between two sides of one direction takes it; otherwise the
// paragraph's.
void ResolveNeutrals(std::span<BidiClass> t, BidiClass edge) {
    const size_t n = t.size();
    for (size_t i = 0; i < n;) {
        if (!IsNeutral(t[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < n && IsNeutral(t[end])) {
            ++end;
        }
        // The run is as long as it can be, so both neighbours are already settled classes. A space
        // between a Hebrew letter and an EN digit sees R on both sides and becomes R; between L
        // and R it takes the paragraph's direction.
        const BidiClass before = i > 0 ? StrongSide(t[i - 1]) : edge;
        const BidiClass after = end < n ? StrongSide(t[end]) : edge;
        const BidiClass resolved = before == after ? before : edge;
        for (size_t k = i; k < end; ++k) {
            t[k] = resolved;
        }
        i = end;
    }
}

}  // namespace

BidiClass ClassOf(char32_t c) {
    return c < 0x80 ? AsciiClass(c) : OtherClass(c);
}

uint8_t ResolveBidiLevels(std::span<const char32_t> text, std::span<BidiClass> classes,
                          std::span<uint8_t> levels) {
    // Both spans may be longer than the text; only their first n elements are written.
    assert(classes.size() >= text.size() && levels.size() >= text.size());
    const size_t n = text.size();
    uint8_t paragraph = 0;
    bool found = false;
    for (size_t i = 0; i < n; ++i) {
        classes[i] = ClassOf(text[i]);
        // Digits do not decide the direction, so "12" followed by Hebrew letters makes a
        // right-to-left paragraph. With no letter at all it stays 0.
        if (!found && (classes[i] == BidiClass::L || classes[i] == BidiClass::R)) {
            found = true;
            paragraph = classes[i] == BidiClass::R ? 1 : 0;
        }
    }
    const BidiClass edge = paragraph == 1 ? BidiClass::R : BidiClass::L;
    const std::span<BidiClass> types = classes.first(n);
    ResolveWeak(types, edge);
    ResolveNeutrals(types, edge);
    for (size_t i = 0; i < n; ++i) {  // I1 and I2
        const BidiClass type = types[i];
        if (paragraph == 0) {
            // "abc", two Hebrew letters and "12" end as L L L R R EN EN, which gives levels 0 0 0
            // 1 1 2 2. The digits get 2 so that they read left to right inside the right-to-left
            // run.
            levels[i] = type == BidiClass::L ? 0 : type == BidiClass::R ? 1 : 2;
        } else {
            // L, EN and AN share level 2 here, the first even level above the paragraph's 1.
            levels[i] = type == BidiClass::R ? 1 : 2;
        }
    }
    return paragraph;
}

}  // namespace Engine::detail
