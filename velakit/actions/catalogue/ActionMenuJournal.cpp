/*
 * Moves a journal element to its first page, its last page or a numbered one. AssignValues
 * resolves the names and the page number into runtime copies; Run then finds the element, confirms
 * that it is a journal and writes its zero-based showPage.
 */
#include "velakit/actions/catalogue/ActionMenuJournal.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "velakit/core/AdvGame.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/menus/elements/MenuJournal.h"

namespace Vela {

void ActionMenuJournal::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("menuName", menuName);
    v.Field("menuParameterID", menuParameterID);
    v.Field("elementName", elementName);
    v.Field("elementParameterID", elementParameterID);
    v.Field("setJournalPage", setJournalPage);
    v.Field("pageNumber", pageNumber);
    v.Field("pageNumberParameterID", pageNumberParameterID);
}

void ActionMenuJournal::AssignValues(ParameterList* parameters) {
    runtimeMenu_ = AdvGame::ConvertTokens(AssignString(parameters, menuParameterID, menuName));
    runtimeElement_ =
        AdvGame::ConvertTokens(AssignString(parameters, elementParameterID, elementName));
    runtimePage_ = AssignInteger(parameters, pageNumberParameterID, pageNumber);
}

float ActionMenuJournal::Run() {
    MenuElement* element = PlayerMenus::GetElementWithName(runtimeMenu_, runtimeElement_);
    auto* journal = dynamic_cast<MenuJournal*>(element);
    // One null test covers two failures: no such element, or an element of another type. The
    // message tells them apart by the pointer from before the cast, so the title is read only from
    // an element that exists.
    if (journal == nullptr) {
        LogWarning(element == nullptr ? "Could not find menu element of name '" + runtimeElement_ +
                                            "' inside '" + runtimeMenu_ + "'"
                                      : element->title + " is not a journal!");
        return 0;
    }
    // The size is made signed before the subtraction, so an empty journal gives -1, raised to 0,
    // and not a huge unsigned number.
    const int32_t last = std::max(0, static_cast<int32_t>(journal->pages.size()) - 1);
    switch (setJournalPage) {
        case SetJournalPage::FirstPage:
            journal->showPage = 0;
            break;
        case SetJournalPage::LastPage:
            journal->showPage = last;
            break;
        case SetJournalPage::SetHere:
            // In a journal of 5 pages, page 3 gives index 2, page 0 gives 0 and page 9 gives 4.
            journal->showPage = std::clamp(runtimePage_ - 1, 0, last);
            break;
    }
    return 0;
}

}  // namespace Vela
