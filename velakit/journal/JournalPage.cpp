/*
 * Writes a list of journal pages as one text for the save and reads it back. A page with a line ID
 * is stored as its number and gets its text from knownPages on loading; a page without one carries
 * its own escaped text.
 */
#include "velakit/journal/JournalPage.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {

namespace {

// "*" is escaped too, so a page that holds an escape's own text reads back as written.
constexpr TextEscape kPageEscapes[] = {
    {"*", "*STAR*"}, {"|", "*PIPE*"}, {":", "*COLON*"}, {"~", "*TILDE*"}};
// Marks a page that carries its text, so even an empty one leaves something to read back.
constexpr std::string_view kOwnText = "-1=";

// An unknown line gives empty text, and the page still keeps its ID.
std::string TextOfLine(int32_t lineID, const std::vector<JournalPage>& knownPages) {
    for (const JournalPage& page : knownPages) {
        if (page.lineID == lineID) {
            return page.text;
        }
    }
    return {};
}

}  // namespace

void JournalPage::VisitFields(Engine::FieldVisitor& v) {
    v.Field("lineID", lineID);
    v.Field("text", text);
}

std::string JournalPage::ListToSaveText(const std::vector<JournalPage>& pages) {
    std::string text;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            text += '~';
        }
        if (pages[i].lineID >= 0) {
            text += Engine::NumberText::FormatInt(pages[i].lineID);
        } else {
            text += kOwnText;
            text += TextEscape::Escape(pages[i].text, kPageEscapes);
        }
    }
    return text;
}

std::vector<JournalPage> JournalPage::ListFromSaveText(std::string_view text,
                                                       const std::vector<JournalPage>& knownPages,
                                                       std::string_view where) {
    std::vector<JournalPage> pages;
    size_t start = 0;
    // Empty text means no pages, not one unreadable page. For "12~7" start moves from 0 to 3 and
    // then to 5, past the size of 4, which ends the loop.
    while (start <= text.size() && !text.empty()) {
        const size_t end = std::min(text.find('~', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        // Pieces that could not be read do not count towards the limit, and the pages read so far
        // are kept.
        if (pages.size() >= kMaxSavedPages) {
            VelaDebug::LogWarning("The saved journal pages of " + std::string(where) +
                                  " hold more than " +
                                  Engine::NumberText::FormatInt(int64_t{kMaxSavedPages}) +
                                  " pages; the rest are left out.");
            break;
        }
        if (piece.starts_with(kOwnText)) {
            pages.emplace_back(-1,
                               TextEscape::Unescape(piece.substr(kOwnText.size()), kPageEscapes));
            continue;
        }
        int32_t lineID = -1;
        if (!Engine::NumberText::TryParseInt32(piece, lineID)) {
            VelaDebug::LogWarning("Cannot read the saved journal page '" + std::string(piece) +
                                  "' of " + std::string(where) + "; it is left out.");
            continue;
        }
        // Saves written before run-time pages kept their text hold a bare -1: an empty page.
        pages.emplace_back(lineID, lineID >= 0 ? TextOfLine(lineID, knownPages) : std::string());
    }
    return pages;
}

}  // namespace Vela
