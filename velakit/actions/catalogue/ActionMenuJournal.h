/*
 * Holds the authored choice of journal and page next to the resolved copies that Run works from.
 * AssignValues must come before Run, or the names are still empty.
 */
#pragma once
// Shows a page of a menu's journal: the first, the last, or a page by number (counted from 1).

#include <cstdint>
#include <string>

#include "velakit/actions/Action.h"

namespace Vela {

class ActionMenuJournal : public Action {
public:
    enum class SetJournalPage : int32_t { FirstPage = 0, LastPage = 1, SetHere = 2 };

    std::string menuName;
    int32_t menuParameterID = -1;
    std::string elementName;
    int32_t elementParameterID = -1;
    SetJournalPage setJournalPage = SetJournalPage::FirstPage;
    // Used only by SetHere; Run pulls a number outside the journal to the nearest end.
    int32_t pageNumber = 1;
    int32_t pageNumberParameterID = -1;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Menu; }
    std::string_view Title() const override { return "Set Journal page"; }
    std::string_view Description() const override {
        return "Sets the page that a Journal element shows.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

private:
    std::string runtimeMenu_;
    std::string runtimeElement_;
    // Matches the default of pageNumber.
    int32_t runtimePage_ = 1;
};

}  // namespace Vela
