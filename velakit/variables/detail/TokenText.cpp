/*
 * Builds the replaced text in a separate string, checking the projected length before each
 * replacement.
 */
#include "velakit/variables/detail/TokenText.h"

namespace Vela::detail {

bool ReplaceAllBounded(std::string& text, std::string_view token, std::string_view replacement,
                       size_t limit) {
    // An empty token matches everywhere without advancing the search.
    if (token.empty()) {
        return true;
    }
    size_t found = text.find(token);
    if (found == std::string::npos) {
        return true;
    }
    std::string result;
    result.reserve(text.size());
    size_t from = 0;
    bool complete = true;
    while (found != std::string::npos) {
        // Length if this were the last replacement: "a[x]b" with "1234" for "[x]" gives 0 + 1 + 4
        // + 1 = 6.
        size_t grownLength = result.size() + (found - from) + replacement.size() +
                             (text.size() - found - token.size());
        if (grownLength > limit) {
            complete = false;
            break;
        }
        result.append(text, from, found - from);
        result.append(replacement);
        from = found + token.size();
        // Searching the original text keeps inserted text from being scanned again.
        found = text.find(token, from);
    }
    result.append(text, from, std::string::npos);
    text = std::move(result);
    return complete;
}

}  // namespace Vela::detail
