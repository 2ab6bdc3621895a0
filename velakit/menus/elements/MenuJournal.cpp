/*
 * Keeps a list of text pages and the index of the one shown, and writes that page's text to a
 * linked UI text control. Initialise copies the authored pages, LinkUi finds the control, and
 * PreDisplay fills it from GetLabel. Pages can be added, removed and turned during play, and
 * ClampPage brings showPage back into range after a removal or a load. SaveText and LoadSaveText
 * pass the pages and the page number through one string; Initialise has to come before a load,
 * which reads the authored copy.
 */
#include "velakit/menus/elements/MenuJournal.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "engine/ui/UiText.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/menus/Menu.h"

namespace Vela {

void MenuJournal::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("journalType", journalType);
    v.Field("pages", pages);
    v.Field("showPage", showPage);
}

void MenuJournal::Initialise(Menu& menu) {
    MenuElement::Initialise(menu);
    // Copied before AddPage or RemovePage can change the list, because LoadSaveText hands this
    // copy to ListFromSaveText as the authored source.
    authoredPages_ = pages;
    ClampPage();
}

void MenuJournal::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    uiText_ = FindUiControl<Engine::UiText>(canvas, linkedUiID);
}

// Holds showPage between 0 and size - 1. An empty list gives last = max(0, -1) = 0, so std::clamp
// still gets ordered bounds; showPage is then 0 with no page behind it, which is why GetLabel
// checks the index itself.
void MenuJournal::ClampPage() {
    const int32_t last = std::max(0, static_cast<int32_t>(pages.size()) - 1);
    showPage = std::clamp(showPage, 0, last);
}

std::string MenuJournal::GetLabel(int32_t /*slot*/, int32_t languageNumber) const {
    if (showPage < 0 || static_cast<size_t>(showPage) >= pages.size()) {
        return {};
    }
    return AdvGame::ConvertTokens(pages[static_cast<size_t>(showPage)].text, languageNumber);
}

void MenuJournal::PreDisplay(int32_t /*slot*/, int32_t languageNumber, bool /*isActive*/) {
    if (Engine::UiText* text = uiText_.Get()) {
        text->text = GetLabel(0, languageNumber);
    }
}

void MenuJournal::AddPage(JournalPage page, bool onlyAddNew, int32_t index) {
    if (onlyAddNew) {
        // A page with a line matches on the line ID even if the texts differ; a page without one
        // matches on text. A match returns before the size check, so a full journal gives no
        // warning for a page it already has.
        const bool known = std::any_of(pages.begin(), pages.end(), [&page](const JournalPage& p) {
            return page.lineID >= 0 ? p.lineID == page.lineID : p.text == page.text;
        });
        if (known) {
            return;
        }
    }
    if (pages.size() >= kMaxPages) {
        VelaDebug::LogWarning("The journal " + title + " holds " +
                              Engine::NumberText::FormatInt(int64_t{kMaxPages}) +
                              " pages already; no page was added.");
        return;
    }
    // With 3 pages, index 1 inserts before the second page, while -1 or 5 appends at 3. The event
    // reports this resolved place, not the index passed in.
    const size_t at = index < 0 || static_cast<size_t>(index) > pages.size()
                          ? pages.size()
                          : static_cast<size_t>(index);
    pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(at), std::move(page));
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnModifyJournalPage(this, nullptr, static_cast<int32_t>(at), true);
    }
}

void MenuJournal::RemovePage(int32_t index) {
    if (pages.empty()) {
        return;
    }
    // An index equal to the size is out of range here, unlike in AddPage: with 3 pages, both 3 and
    // -1 remove page 2. The empty list has returned above, so size() - 1 cannot wrap.
    const size_t at = index < 0 || static_cast<size_t>(index) >= pages.size()
                          ? pages.size() - 1
                          : static_cast<size_t>(index);
    pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(at));
    // Done before the event, so that a handler finds showPage inside the shortened list.
    ClampPage();
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnModifyJournalPage(this, nullptr, static_cast<int32_t>(at), false);
    }
}

void MenuJournal::RemoveAllPages() {
    pages.clear();
    showPage = 0;
}

void MenuJournal::ShiftPage(Vela_ShiftInventory shiftType, int32_t amount, bool loop) {
    const int32_t count = static_cast<int32_t>(pages.size());
    if (count == 0 || amount <= 0) {
        return;
    }
    const int32_t step = shiftType == Vela_ShiftInventory::ShiftNext ? amount : -amount;
    int32_t next = showPage + step;
    if (loop) {
        // The remainder of a negative number is negative in C++, hence the added count: going back
        // 1 from page 0 of 3 gives -1 % 3 = -1, then 2, the last page.
        next = ((next % count) + count) % count;
    } else {
        next = std::clamp(next, 0, count - 1);
    }
    // A turn that ends on the same page, such as next on the last page without loop, raises no
    // event.
    if (next != showPage) {
        showPage = next;
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnMenuElementShift(this, shiftType);
        }
    }
}

void MenuJournal::Shift(Vela_ShiftInventory shiftType, int32_t amount) {
    ShiftPage(shiftType, amount, false);
}

// Matches Shift, which does not loop: on page 2 of 3 (counted from 0), next gives 3 < 3, so false.
// An empty journal can turn neither way.
bool MenuJournal::CanBeShifted(Vela_ShiftInventory shiftType) const {
    if (shiftType == Vela_ShiftInventory::ShiftPrevious) {
        return showPage > 0;
    }
    return showPage + 1 < static_cast<int32_t>(pages.size());
}

int32_t MenuJournal::MaxSlotsForOffset() const {
    return static_cast<int32_t>(pages.size());
}

std::string MenuJournal::SaveText() const {
    return JournalPage::ListToSaveText(pages) + ":" + Engine::NumberText::FormatInt(showPage);
}

bool MenuJournal::LoadSaveText(std::string_view text) {
    // The page number follows the last colon, so colons inside page texts do not cut the list
    // short: "12~-1=Found a key:1" splits into "12~-1=Found a key" and "1".
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        VelaDebug::LogWarning("Cannot read the saved pages of the journal " + title +
                              ": no page number in '" + std::string(text) + "'.");
        return false;
    }
    int32_t page = 0;
    if (!Engine::NumberText::TryParseInt32(text.substr(colon + 1), page)) {
        VelaDebug::LogWarning("Cannot read the saved page number of the journal " + title +
                              " in '" + std::string(text) + "'.");
        return false;
    }
    // Reached after both checks have passed, so a text that fails them leaves the pages and
    // showPage as they were.
    pages = JournalPage::ListFromSaveText(text.substr(0, colon), authoredPages_,
                                          "the journal " + title);
    showPage = page;
    ClampPage();
    return true;
}

}  // namespace Vela
