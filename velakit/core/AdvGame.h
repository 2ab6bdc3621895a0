#pragma once
// Shared helpers of the framework: text tokens, formulas and save-text escaping.

#include <cstdint>
#include <string>
#include <string_view>

#include "velakit/core/TextEscape.h"

namespace Engine {
class SceneObject;
}

namespace Vela {

class ActionListAsset;
class LocalVariables;
class RuntimeActionList;
class TokenParameterSource;

class AdvGame {
public:
    /// Replaces the text's tokens in the current language, with no list parameters.
    static std::string ConvertTokens(const std::string& text);
    /// Replaces the text's tokens: game-code keys, "[line:N]", "[param:N]", "[paramval:N]",
    /// "[paramlabel:N]" (with `parameters`), "[var:N]", "[localvar:N]" (of `localVariables`, else
    /// the active scene's), "[compvar:C:N]", then "[token:N]". Tokens that name nothing stay.
    /// Only while the game runs; otherwise the text comes back unchanged.
    static std::string ConvertTokens(const std::string& text, int32_t languageNumber,
                                     LocalVariables* localVariables = nullptr,
                                     const TokenParameterSource* parameters = nullptr);

    /// Evaluates "+ - * / %" and parentheses with XPath 1.0 number rules; logs
    /// "Cannot compute formula: <formula>" and gives 0 when it cannot.
    static double CalculateFormula(const std::string& formula);

    /// The escapes of save texts, for callers that add escapes of their own to the table.
    static constexpr TextEscape kSaveTextEscapes[] = {{"|", "*PIPE*"}, {":", "*COLON*"}};
    /// Escapes "|" as "*PIPE*" and ":" as "*COLON*" for save text.
    static std::string PrepareStringForSaving(std::string_view text);
    /// Undoes PrepareStringForSaving in one pass (see TextEscape.h).
    static std::string PrepareStringForLoading(std::string_view text);
    /// Joins two texts in a language's reading order: "a b", or "b a" when the language is
    /// written right to left; just the other when one is empty.
    static std::string CombineLanguageString(const std::string& a, const std::string& b,
                                             int32_t languageNumber, bool insertSpace = true);

    // Asset runs: each starts a new RuntimeActionList on an object of its own and returns it;
    // none when the asset cannot run.
    /// The core form: from action `i`, skipping or running.
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset, int32_t i, bool doSkip,
                                                 bool addToSkipQueue);
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset, int32_t i,
                                                 bool addToSkipQueue);
    /// From the start, offered to the skip queue.
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset);
    /// Sets the integer-based parameter `parameterID` (when 0 or more) first.
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset, int32_t parameterID,
                                                 int32_t parameterValue);
    /// Gives the asset's first parameter the object first.
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset,
                                                 Engine::SceneObject* gameObject);
    static RuntimeActionList* SkipActionListAsset(ActionListAsset* asset);
    static RuntimeActionList* SkipActionListAsset(ActionListAsset* asset, int32_t i);
};

}  // namespace Vela
