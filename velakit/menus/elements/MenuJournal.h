#pragma once
// A menu element that shows one page of text at a time, turned by buttons. A new journal's
// pages can be added and removed at run time; its pages and the page shown are kept in the
// menus' save texts. A page added at run time has no translation line, so its text is saved
// with it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "velakit/journal/JournalPage.h"
#include "velakit/menus/MenuElement.h"
#include "velakit/menus/elements/ElementEnums.h"

namespace Engine {
class UiText;
}

namespace Vela {

class MenuJournal : public MenuElement {
public:
    /// The most pages a journal holds; adding more is refused with a warning.
    static constexpr size_t kMaxPages = JournalPage::kMaxSavedPages;

    JournalType journalType = JournalType::NewJournal;
    std::vector<JournalPage> pages;
    /// The page shown, counted from 0.
    int32_t showPage = 0;

    /// Adds a page at `index` (-1: at the end). With `onlyAddNew` a page of the same line (or,
    /// without a line, of the same text) is not added twice.
    void AddPage(JournalPage page, bool onlyAddNew, int32_t index = -1);
    /// Removes the page at `index` (-1: the last).
    void RemovePage(int32_t index);
    void RemoveAllPages();
    /// Turns by `amount` pages; with `loop`, past either end to the other.
    void ShiftPage(Vela_ShiftInventory shiftType, int32_t amount, bool loop);

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    void Initialise(Menu& menu) override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    std::string GetLabel(int32_t slot, int32_t languageNumber) const override;
    void Shift(Vela_ShiftInventory shiftType, int32_t amount) override;
    bool CanBeShifted(Vela_ShiftInventory shiftType) const override;
    int32_t MaxSlotsForOffset() const override;
    bool HasSaveText() const override { return journalType == JournalType::NewJournal; }
    /// The pages ("~" between them) and ":" the page shown, e.g. "12~-1=Found a key:1".
    std::string SaveText() const override;
    bool LoadSaveText(std::string_view text) override;

private:
    void ClampPage();

    Engine::Ref<Engine::UiText> uiText_;
    /// The pages as authored: loading gives pages with a line their text from these.
    std::vector<JournalPage> authoredPages_;
};

}  // namespace Vela
