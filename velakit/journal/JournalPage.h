#pragma once
// One page of a journal or document: its text and the translation line that gives it (-1 when
// the page was written at run time and has no line).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class FieldVisitor;
}

namespace Vela {

class JournalPage {
public:
    JournalPage() = default;
    JournalPage(int32_t lineID, std::string text) : lineID(lineID), text(std::move(text)) {}

    /// The most pages a saved page list gives back; the rest is dropped with a warning.
    static constexpr size_t kMaxSavedPages = 1000;

    /// The pages for a save text: a page with a line is its line ID; a page without one also
    /// carries its text ("-1=" and the escaped text), since no line can give it back.
    /// Pages are joined by "~"; the text never holds "|", ":" or "~" unescaped.
    static std::string ListToSaveText(const std::vector<JournalPage>& pages);
    /// The pages of a save text. A page with a line ID takes its text from the first of
    /// `knownPages` with that line. A piece that is not a page is skipped and logged, naming
    /// `where`.
    static std::vector<JournalPage> ListFromSaveText(std::string_view text,
                                                     const std::vector<JournalPage>& knownPages,
                                                     std::string_view where);

    void VisitFields(Engine::FieldVisitor& visitor);

    int32_t lineID = -1;
    std::string text;
};

}  // namespace Vela
