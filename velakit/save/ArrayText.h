#pragma once
// The array texts of the remembered components: elements joined by "|", each escaped as save
// text (AdvGame::PrepareStringForSaving). ConstantID's array operations forward here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "velakit/save/ReadResult.h"

namespace Vela {

class ArrayText {
public:
    /// Each element's text joined by "|"; an empty list gives empty text.
    static std::string ArrayToString(const std::vector<int32_t>& list);
    /// Floats in their shortest text that reads back to the same float.
    static std::string ArrayToString(const std::vector<float>& list);
    /// "True" or "False".
    static std::string ArrayToString(const std::vector<bool>& list);
    static std::string ArrayToString(const std::vector<std::string>& list);

    // Empty text gives none. A piece that is not a number gives none, naming the piece: the
    // component that asked keeps its state.
    static ReadResult<std::vector<int32_t>> StringToIntArray(std::string_view text);
    static ReadResult<std::vector<float>> StringToFloatArray(std::string_view text);
    /// "False" is false and any other piece true.
    static ReadResult<std::vector<bool>> StringToBoolArray(std::string_view text);
    /// Each piece unescaped.
    static ReadResult<std::vector<std::string>> StringToStringArray(std::string_view text);
};

}  // namespace Vela
