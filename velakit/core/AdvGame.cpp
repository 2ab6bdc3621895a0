/*
 * Turns text holding bracketed tokens into finished text, computes formula strings, and prepares
 * texts for saving and display. Token conversion goes in a fixed order: the keys answered by event
 * listeners first, then repeated passes over the built-in tokens, then the runtime's custom
 * tokens. The first two stages share one length limit and one truncation flag, so a text gets at
 * most one warning about length. A token that cannot be resolved stays in the text instead of
 * raising an error. Nothing is kept here between calls; variables, language and listeners are
 * looked up through the framework's managers each time.
 */
#include "velakit/core/AdvGame.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/NumberText.h"
#include "engine/scene/SceneObject.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/dialogue/SpeechManager.h"
#include "velakit/save/ConstantID.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/LanguageQueries.h"
#include "velakit/variables/LocalVariables.h"
#include "velakit/variables/RuntimeVariables.h"
#include "velakit/variables/TokenParameterSource.h"
#include "velakit/variables/Variables.h"
#include "velakit/variables/detail/TokenText.h"
#include "velakit/variables/detail/XPathNumber.h"

namespace Vela {

namespace {

// Nesting deeper than this (a variable's text holding a token whose text holds a token ...)
// is left as written, which also stops tokens that expand to themselves.
constexpr int kMaxTokenPasses = 10;

// ComponentVar is the one form whose inner text is two numbers; the others hold a single number,
// and ResolveToken relies on this when it parses.
enum class TokenForm : int32_t {
    Line = 0,
    Param = 1,
    ParamValue = 2,
    ParamLabel = 3,
    GlobalVar = 4,
    LocalVar = 5,
    ComponentVar = 6,
};

// The prefix includes the opening bracket and the colon, so the inner text starts right after it.
struct TokenPrefix {
    std::string_view prefix;
    TokenForm form;
};

// No prefix is the start of another, so at most one matches at a position.
constexpr TokenPrefix kTokenPrefixes[] = {
    {"[line:", TokenForm::Line},           {"[param:", TokenForm::Param},
    {"[paramval:", TokenForm::ParamValue}, {"[paramlabel:", TokenForm::ParamLabel},
    {"[var:", TokenForm::GlobalVar},       {"[Var:", TokenForm::GlobalVar},
    {"[localvar:", TokenForm::LocalVar},   {"[compvar:", TokenForm::ComponentVar},
};

// What stays the same through all passes of one conversion. Both pointers are borrowed and may be
// null: without local variables the active scene's are used, and without parameters the three
// parameter forms stay as written.
struct TokenContext {
    int32_t languageNumber = 0;
    LocalVariables* localVariables = nullptr;
    const TokenParameterSource* parameters = nullptr;
};

// May give null; the caller then leaves the token as written.
Variables* ComponentVariablesWithConstantID(int32_t constantID) {
    return ConstantID::GetComponent<Variables>(constantID);
}

// The replacement for one token's inner text; false when it names nothing.
bool ResolveToken(TokenForm form, std::string_view inner, const TokenContext& context,
                  std::string& out) {
    // Parsed once for all single-number forms, so "[var:abc]" is refused before any lookup.
    // ComponentVar is let through because "12:5" is not one number.
    int32_t number = 0;
    if (form != TokenForm::ComponentVar && !Engine::NumberText::TryParseInt32(inner, number)) {
        return false;
    }
    switch (form) {
        case TokenForm::Line: {
            if (!LanguageQueries::Current().lineText) {
                return false;
            }
            out = LanguageQueries::Current().lineText(number,
                                                      LanguageQueries::Current().CurrentLanguage());
            // An empty line text counts as not found, so the token stays visible. The variable
            // forms differ: an empty value there replaces the token with nothing.
            return !out.empty();
        }
        case TokenForm::Param:
        case TokenForm::ParamValue:
        case TokenForm::ParamLabel: {
            const TokenParameterSource* parameters = context.parameters;
            if (parameters == nullptr) {
                return false;
            }
            // A parameter that yields a variable gives that variable's value. Otherwise ParamValue
            // goes on to the lookup below and gives the same text as Param.
            if (form == TokenForm::ParamValue) {
                if (GVar* variable = parameters->ParameterVariable(number)) {
                    out = variable->GetValue(context.languageNumber);
                    return true;
                }
            }
            std::optional<std::string> text = form == TokenForm::ParamLabel
                                                  ? parameters->ParameterLabel(number)
                                                  : parameters->ParameterText(number);
            if (!text) {
                return false;
            }
            out = std::move(*text);
            return true;
        }
        case TokenForm::GlobalVar: {
            GVar* variable = GlobalVariables::GetVariable(number, true);
            if (variable == nullptr) {
                return false;
            }
            out = variable->GetValue(context.languageNumber);
            return true;
        }
        case TokenForm::LocalVar: {
            // Without a component given, this looks in the active scene's.
            GVar* variable = LocalVariables::GetVariable(number, context.localVariables);
            if (variable == nullptr) {
                return false;
            }
            out = variable->GetValue(context.languageNumber);
            return true;
        }
        case TokenForm::ComponentVar: {
            // For "[compvar:12:5]" the inner text is "12:5": the colon is at 2, the constant ID is
            // 12 and the variable number is 5. An ID of 0 is refused, and so is a part that is not
            // a number.
            size_t colon = inner.find(':');
            int32_t constantID = 0;
            if (colon == std::string_view::npos ||
                !Engine::NumberText::TryParseInt32(inner.substr(0, colon), constantID) ||
                constantID == 0 ||
                !Engine::NumberText::TryParseInt32(inner.substr(colon + 1), number)) {
                return false;
            }
            Variables* variables = ComponentVariablesWithConstantID(constantID);
            GVar* variable = variables != nullptr ? variables->GetVariable(number) : nullptr;
            if (variable == nullptr) {
                return false;
            }
            out = variable->GetValue(context.languageNumber);
            return true;
        }
    }
    return false;
}

// One left-to-right pass over `in`: every token that names something is replaced, the others
// stay. Replaced text is not looked at again until the next pass. `truncated` is set when a
// replacement was held back by the length limit.
void RunTokenPass(const std::string& in, std::string& out, const TokenContext& context,
                  size_t limit, bool& truncated) {
    // Clearing first matters because the caller swaps its two buffers between passes, so `out`
    // arrives holding the text from an earlier pass.
    out.clear();
    std::string value;
    size_t from = 0;
    while (true) {
        size_t open = in.find('[', from);
        if (open == std::string::npos) {
            out.append(in, from, std::string::npos);
            return;
        }
        out.append(in, from, open - from);
        bool replaced = false;
        for (const TokenPrefix& candidate : kTokenPrefixes) {
            // Near the end of the text compare sees only the characters that are left, so a
            // cut-off prefix such as "[va" simply does not match.
            if (in.compare(open, candidate.prefix.size(), candidate.prefix) != 0) {
                continue;
            }
            size_t innerStart = open + candidate.prefix.size();
            size_t close = in.find(']', innerStart);
            // An empty inner text, as in "[var:]", is refused before ResolveToken is called.
            if (close != std::string::npos && close > innerStart &&
                ResolveToken(candidate.form,
                             std::string_view(in).substr(innerStart, close - innerStart), context,
                             value)) {
                // Counts what is written, the new value and the unread rest, as if that rest
                // stayed unchanged. In "Hi [var:3]!" with the value "Bob" this is 3 + 3 + 1 = 7.
                // When it does not fit, the token is kept and later, shorter replacements may
                // still fit.
                if (out.size() + value.size() + (in.size() - close - 1) <= limit) {
                    out += value;
                    from = close + 1;
                    replaced = true;
                } else {
                    truncated = true;
                }
            }
            break;
        }
        if (!replaced) {
            // Only the bracket is consumed, so a token nested in a broken one is still seen.
            out += '[';
            from = open + 1;
        }
    }
}

// Game-code tokens "[key:value]": each distinct value of a key is asked for once.
void ReplaceTextEventTokens(std::string& text, const std::vector<std::string>& keys,
                            EventManager& events, size_t limit, bool& truncated) {
    std::string prefix;
    std::vector<std::pair<std::string, std::string>> answers;
    for (const std::string& key : keys) {
        if (key.empty()) {
            continue;
        }
        prefix = "[" + key + ":";
        if (text.find(prefix) == std::string::npos) {
            continue;
        }
        // Answers belong to one key; the same value under another key must be asked for again.
        answers.clear();
        std::string result;
        size_t from = 0;
        while (true) {
            size_t open = text.find(prefix, from);
            if (open == std::string::npos) {
                result.append(text, from, std::string::npos);
                break;
            }
            size_t innerStart = open + prefix.size();
            size_t close = text.find(']', innerStart);
            result.append(text, from, open - from);
            // An unclosed or empty token loses only its bracket to the output, so the search goes
            // on inside it.
            if (close == std::string::npos || close == innerStart) {
                result += '[';
                from = open + 1;
                continue;
            }
            std::string tokenValue = text.substr(innerStart, close - innerStart);
            const std::string* answer = nullptr;
            for (const auto& [asked, replacement] : answers) {
                if (asked == tokenValue) {
                    answer = &replacement;
                }
            }
            if (answer == nullptr) {
                std::string replacement =
                    events.Call_OnRequestTextTokenReplacement(key, tokenValue);
                answers.emplace_back(std::move(tokenValue), std::move(replacement));
                // Points into the vector, so it holds only until the next emplace_back; it is used
                // up within this round of the loop.
                answer = &answers.back().second;
            }
            if (result.size() + answer->size() + (text.size() - close - 1) <= limit) {
                result += *answer;
            } else {
                truncated = true;
                // The whole token is copied, so the text after it is still searched for this key.
                result.append(text, open, close + 1 - open);
            }
            from = close + 1;
        }
        // Stored before the next key is handled, so a later key also finds its tokens in the
        // answers given for earlier keys, but not the other way round.
        text = std::move(result);
    }
}

// Keeps warnings short: a text of 41 bytes becomes its first 40 and three dots.
std::string Excerpt(const std::string& text) {
    constexpr size_t kLength = 40;
    return text.size() <= kLength ? text : text.substr(0, kLength) + "...";
}

}  // namespace

std::string AdvGame::ConvertTokens(const std::string& text) {
    return ConvertTokens(text, LanguageQueries::Current().CurrentLanguage());
}

std::string AdvGame::ConvertTokens(const std::string& text, int32_t languageNumber,
                                   LocalVariables* localVariables,
                                   const TokenParameterSource* parameters) {
    // Returns before any manager is touched, as they are only asked while the game runs.
    if (!Engine::Runtime::Exists() || text.empty()) {
        return text;
    }
    TokenContext context{languageNumber, localVariables, parameters};
    // Taken from the original length, so growth in one stage leaves less room for the next.
    const size_t limit = detail::TokenTextLimit(text.size());
    bool truncated = false;
    std::string current = text;

    // Runs once and before the passes, so a listener may answer with "[var:3]" and have it
    // expanded below. A listener's token that comes out of a variable's text is not replaced.
    RuntimeVariables* runtime = KickStarter::runtimeVariables();
    if (runtime != nullptr && !runtime->TextEventTokenKeys().empty()) {
        if (EventManager* events = KickStarter::eventManager()) {
            ReplaceTextEventTokens(current, runtime->TextEventTokenKeys(), *events, limit,
                                   truncated);
        }
    }

    if (current.find('[') != std::string::npos) {
        std::string next;
        int pass = 0;
        for (; pass < kMaxTokenPasses; ++pass) {
            RunTokenPass(current, next, context, limit, truncated);
            // A pass that changes nothing ends the loop, so a variable 3 whose text is "[var:3]"
            // settles at once without a warning. Reaching the pass limit means that the last pass
            // still changed the text.
            bool changed = next != current;
            current.swap(next);
            if (!changed) {
                break;
            }
        }
        if (pass == kMaxTokenPasses) {
            VelaDebug::LogWarning("Text tokens in \"" + Excerpt(text) +
                                  "\" kept expanding into more tokens; the rest are left as "
                                  "written.");
        }
    }
    if (truncated) {
        VelaDebug::LogWarning("Text tokens in \"" + Excerpt(text) +
                              "\" were left as written, as replacing them would make the text "
                              "too long.");
    }

    if (runtime != nullptr) {
        // Comes last, so custom tokens found in variable values are seen too, while its result is
        // not scanned again for built-in tokens.
        current = runtime->ConvertCustomTokens(current);
    }
    return current;
}

// Rewrites the formula as an XPath expression: "7/2" becomes "number(7 div 2)", which is 3.5, and
// "7%4" becomes "number(7 mod 4)", which is 3.
double AdvGame::CalculateFormula(const std::string& formula) {
    std::string expression = "number(";
    expression.reserve(formula.size() * 2 + 8);
    for (char c : formula) {
        switch (c) {
            case '+':
            case '-':
            case '*':
            case '^':
                // The spaces matter most for "-", which XPath allows inside names: "a-b" would be
                // read as one name.
                expression += ' ';
                expression += c;
                expression += ' ';
                break;
            case '/':
                expression += " div ";
                break;
            case '%':
                expression += " mod ";
                break;
            default:
                expression += c;
                break;
        }
    }
    expression += ')';
    double result = 0;
    if (!detail::EvaluateXPathNumber(expression, result)) {
        VelaDebug::LogWarning("Cannot compute formula: " + formula);
        return 0;
    }
    return result;
}

// "a|b:c" becomes "a*PIPE*b*COLON*c". Loading must use the same table, or saved texts would not
// come back as they were.
std::string AdvGame::PrepareStringForSaving(std::string_view text) {
    return TextEscape::Escape(text, kSaveTextEscapes);
}

std::string AdvGame::PrepareStringForLoading(std::string_view text) {
    return TextEscape::Unescape(text, kSaveTextEscapes);
}

std::string AdvGame::CombineLanguageString(const std::string& a, const std::string& b,
                                           int32_t languageNumber, bool insertSpace) {
    // The empty cases return early so that no stray space is added at either end.
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    const SpeechManager* speech = KickStarter::speechManager();
    // Without a speech manager the order is left to right. For "Use" and "door", a right-to-left
    // language gives "door Use".
    const bool rightToLeft = speech != nullptr && speech->IsRightToLeft(languageNumber);
    const std::string& first = rightToLeft ? b : a;
    const std::string& second = rightToLeft ? a : b;
    return insertSpace ? first + " " + second : first + second;
}

}  // namespace Vela
