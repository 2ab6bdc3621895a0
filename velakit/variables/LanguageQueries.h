#pragma once
// What variables and text tokens read from the language component. The languages subsystem
// assigns these entries; an entry left empty reads as language 0, no translations, empty text.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vela {

struct LanguageQueries {
    /// The language the game shows text in (0 is the authored language).
    std::function<int32_t()> currentLanguage;
    /// Every translation of a line, translation 1 first.
    std::function<std::vector<std::string>(int32_t lineID)> lineTranslations;
    /// The line's text in a language.
    std::function<std::string(int32_t lineID, int32_t languageNumber)> lineText;

    int32_t CurrentLanguage() const { return currentLanguage ? currentLanguage() : 0; }

    /// The queries of the running game, kept for as long as it runs. Without a runtime: an
    /// empty set, so every read gives its default.
    static LanguageQueries& Current();
};

}  // namespace Vela
