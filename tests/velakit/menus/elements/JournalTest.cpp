// A journal's pages through the menus' save texts: authored pages come back from their lines,
// pages written at run time with their own text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/velakit/menus/elements/ElementFixture.h"
#include "velakit/menus/MenuSaveTexts.h"
#include "velakit/menus/elements/MenuJournal.h"

namespace {

using Vela::JournalPage;
using Vela::MenuJournal;

// Checks how a journal turns save text into pages and back, how it limits and orders them, and how
// page turns move its shown index. MakeJournal gives each test the same two authored pages in
// whichever menu it is handed, and Texts flattens the pages to strings for comparison. The round
// trip writes one menu's texts and applies them to a second menu holding a fresh journal; the
// other tests call the journal directly.
class JournalTest : public VelaTest::ElementFixture {
protected:
    /// A journal with two authored pages (lines 5 and 6).
    MenuJournal* MakeJournal(Vela::Menu& into) {
        auto journal = std::make_unique<MenuJournal>();
        journal->title = "Diary";
        journal->ID = 2;
        journal->pages = {JournalPage(5, "Day one"), JournalPage(6, "Day two")};
        // The menu takes ownership on the next line, so the raw pointer is taken before the move
        // and lasts as long as the menu keeps the element.
        MenuJournal* raw = journal.get();
        into.elements.push_back(std::move(journal));
        raw->Initialise(into);
        return raw;
    }
    static std::vector<std::string> Texts(const MenuJournal& journal) {
        std::vector<std::string> texts;
        for (const JournalPage& page : journal.pages) {
            // An empty run-time page therefore reads "-1 ", with the trailing space.
            texts.push_back(std::to_string(page.lineID) + " " + page.text);
        }
        return texts;
    }
};

TEST_F(JournalTest, PagesAddedAtRunTimeKeepTheirTextAcrossASaveAndLoad) {
    MenuJournal* journal = MakeJournal(*menu);
    // The text carries the save text's own marks, such as ~ between pages and : before the shown
    // index, so it survives only if they are escaped on writing.
    journal->AddPage(JournalPage(-1, "Found: a key | a map ~ *PIPE*"), true);
    journal->AddPage(JournalPage(-1, "The door"), true, 0);
    // With "The door" inserted at index 0 there are four pages, and index 3 is the "Found" page.
    journal->showPage = 3;
    Vela::Menu* saved[] = {menu.get()};
    const Vela::MenuSaveTexts texts = Vela::MenuSaveTexts::Write(saved);

    Vela::Menu loaded;
    MenuJournal* again = MakeJournal(loaded);
    Vela::Menu* into[] = {&loaded};
    texts.Apply(into);
    EXPECT_EQ(Texts(*again), (std::vector<std::string>{"-1 The door", "5 Day one", "6 Day two",
                                                       "-1 Found: a key | a map ~ *PIPE*"}));
    EXPECT_EQ(again->showPage, 3);
    EXPECT_EQ(again->GetLabel(0, 0), "Found: a key | a map ~ *PIPE*");
}

TEST_F(JournalTest, SavedPagesAreReadWithCare) {
    struct Case {
        std::string text;
        std::vector<std::string> pages;
        int32_t shown;
        bool read;
    };
    // A text is page entries split by ~, then a colon and the shown index. "6~5:1" reorders the
    // pages; an unreadable entry such as x is dropped and the rest kept; 9 comes down to 1, the
    // last of two pages. With no colon, or no number after it, the text is refused and the
    // authored pages stay.
    const Case cases[] = {
        {"6~5:1", {"6 Day two", "5 Day one"}, 1, true},
        // Older saves wrote a run-time page as a bare -1; it comes back empty, in its place.
        {"5~-1:0", {"5 Day one", "-1 "}, 0, true},
        {"5~x~6:9", {"5 Day one", "6 Day two"}, 1, true},
        {":0", {}, 0, true},
        {"5~6", {"5 Day one", "6 Day two"}, 0, false},
        {"5:first", {"5 Day one", "6 Day two"}, 0, false},
    };
    for (const Case& c : cases) {
        MenuJournal* journal = MakeJournal(*menu);
        Engine::LogCapture log;
        EXPECT_EQ(journal->LoadSaveText(c.text), c.read) << c.text;
        EXPECT_EQ(Texts(*journal), c.pages) << c.text;
        EXPECT_EQ(journal->showPage, c.shown) << c.text;
        // A warning is due for a refused text and for the dropped entry; only that one case has an
        // x in its text.
        EXPECT_EQ(log.Count(Engine::LogSeverity::Warning) > 0,
                  !c.read || c.text.find('x') != std::string::npos)
            << c.text;
    }
}

TEST_F(JournalTest, ASavedJournalHoldsNoMoreThanItsLimit) {
    std::string text;
    for (size_t i = 0; i < MenuJournal::kMaxPages + 5; ++i) {
        text += (i > 0 ? "~" : "") + std::string("-1=p");
    }
    MenuJournal* journal = MakeJournal(*menu);
    Engine::LogCapture log;
    // Going over the limit by five is no failure: the load still returns true and cuts the list.
    EXPECT_TRUE(journal->LoadSaveText(text + ":0"));
    EXPECT_EQ(journal->pages.size(), MenuJournal::kMaxPages);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "the rest are left out"));
}

TEST_F(JournalTest, PagesTurnWithinTheJournalOrRoundIt) {
    MenuJournal* journal = MakeJournal(*menu);
    journal->AddPage(JournalPage(-1, "Day three"), false);
    // Three pages give indices 0 to 2, so five steps without wrapping stop at 2.
    journal->ShiftPage(Vela::Vela_ShiftInventory::ShiftNext, 5, false);
    EXPECT_EQ(journal->showPage, 2);
    EXPECT_FALSE(journal->CanBeShifted(Vela::Vela_ShiftInventory::ShiftNext));
    journal->ShiftPage(Vela::Vela_ShiftInventory::ShiftNext, 1, true);
    EXPECT_EQ(journal->showPage, 0);
    journal->ShiftPage(Vela::Vela_ShiftInventory::ShiftPrevious, 1, true);
    EXPECT_EQ(journal->showPage, 2);
    journal->RemovePage(-1);
    // The last page was showing, so the index must drop from 2 to 1 when a page goes.
    EXPECT_EQ(journal->showPage, 1);
}

}  // namespace
