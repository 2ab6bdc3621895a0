/*
 * Turns lists into one text with "|" between the elements, and back. Join and Split hold the
 * shared loops, and each public method supplies only the conversion of a single element. Reading
 * is all or nothing: one piece that cannot be read fails the whole list.
 */
#include "velakit/save/ArrayText.h"

#include "engine/core/NumberText.h"
#include "velakit/core/AdvGame.h"

namespace Vela {
namespace {

template <class T, class ToText>
std::string Join(const std::vector<T>& list, ToText toText) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            text += '|';
        }
        // Each element is escaped on its own before it joins the text, so the bars added here stay
        // plain separators.
        text += AdvGame::PrepareStringForSaving(toText(list[i]));
    }
    return text;
}

// Splits at "|" and reads each piece with `read(piece, element)`, which says whether it could.
template <class T, class Read>
ReadResult<std::vector<T>> Split(std::string_view text, std::string_view kind, Read read) {
    // Without this check the loop would take empty text as one empty piece, and a text or flag
    // list would come back with one element.
    if (text.empty()) {
        return ReadResult<std::vector<T>>::Fail("The " + std::string(kind) +
                                                " array text is empty");
    }
    std::vector<T> list;
    size_t index = 0;
    while (true) {
        // For "4|7|x" as whole numbers, pieces 0 and 1 give 4 and 7, then piece 2 fails and both
        // are dropped. The last piece has no bar, and substr with npos takes all that remains.
        const size_t bar = text.find('|');
        const std::string_view piece = text.substr(0, bar);
        T element{};
        if (!read(piece, element)) {
            return ReadResult<std::vector<T>>::Fail(
                "Piece " + std::to_string(index) + " (\"" + std::string(piece.substr(0, 40)) +
                "\") of the " + std::string(kind) + " array text is not a " + std::string(kind));
        }
        list.push_back(std::move(element));
        if (bar == std::string_view::npos) {
            return list;
        }
        // After a closing bar the rest is empty and the loop still runs once for it: "a|" gives
        // two pieces, the second empty.
        text.remove_prefix(bar + 1);
        ++index;
    }
}

}  // namespace

std::string ArrayText::ArrayToString(const std::vector<int32_t>& list) {
    return Join(list, [](int32_t v) { return Engine::NumberText::FormatInt(v); });
}

std::string ArrayText::ArrayToString(const std::vector<float>& list) {
    return Join(list, [](float v) { return Engine::NumberText::FormatFloat(v); });
}

std::string ArrayText::ArrayToString(const std::vector<bool>& list) {
    return Join(list, [](bool v) { return std::string(v ? "True" : "False"); });
}

std::string ArrayText::ArrayToString(const std::vector<std::string>& list) {
    return Join(list, [](const std::string& v) { return v; });
}

ReadResult<std::vector<int32_t>> ArrayText::StringToIntArray(std::string_view text) {
    return Split<int32_t>(text, "whole number", [](std::string_view piece, int32_t& value) {
        return Engine::NumberText::TryParseInt32(piece, value);
    });
}

ReadResult<std::vector<float>> ArrayText::StringToFloatArray(std::string_view text) {
    return Split<float>(text, "number", [](std::string_view piece, float& value) {
        return Engine::NumberText::TryParseFloat32(piece, value);
    });
}

ReadResult<std::vector<bool>> ArrayText::StringToBoolArray(std::string_view text) {
    return Split<bool>(text, "flag", [](std::string_view piece, bool& value) {
        value = piece != "False";
        return true;
    });
}

ReadResult<std::vector<std::string>> ArrayText::StringToStringArray(std::string_view text) {
    return Split<std::string>(text, "text", [](std::string_view piece, std::string& value) {
        // Unescaping comes after the split, so a bar it brings back stays inside its element.
        value = AdvGame::PrepareStringForLoading(piece);
        return true;
    });
}

}  // namespace Vela
