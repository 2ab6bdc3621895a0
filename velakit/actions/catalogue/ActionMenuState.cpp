/*
 * Applies one change to a named menu, to one of its elements or to a journal's pages. Run finds
 * the menu and hands it to Apply, which makes the change and reports whether there may be a fade
 * to wait for; if so, Run marks itself running and later calls only watch the clock. Skip goes
 * through the same Apply with no fade. Both look the menu up by the runtime name, so AssignValues
 * has to come first.
 */
#include "velakit/actions/catalogue/ActionMenuState.h"

#include "engine/content/FieldVisitor.h"
#include "engine/time/Time.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/journal/JournalPage.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/MenuElement.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/menus/elements/MenuJournal.h"

namespace Vela {

void ActionMenuState::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("changeType", changeType);
    v.Field("removeJournalPageMethod", removeJournalPageMethod);
    v.Field("menuToChange", menuToChange);
    v.Field("menuToChangeParameterID", menuToChangeParameterID);
    v.Field("elementToChange", elementToChange);
    v.Field("elementToChangeParameterID", elementToChangeParameterID);
    v.Field("journalText", journalText);
    v.Field("onlyAddNewJournal", onlyAddNewJournal);
    v.Field("doFade", doFade);
    v.Field("lineID", lineID);
    v.Field("journalPageIndex", journalPageIndex);
    v.Field("journalPageIndexParameterID", journalPageIndexParameterID);
}

void ActionMenuState::AssignValues(ParameterList* parameters) {
    runtimeMenu_ =
        AdvGame::ConvertTokens(AssignString(parameters, menuToChangeParameterID, menuToChange));
    runtimeElement_ = AdvGame::ConvertTokens(
        AssignString(parameters, elementToChangeParameterID, elementToChange));
    runtimePageIndex_ = AssignInteger(parameters, journalPageIndexParameterID, journalPageIndex);
}

// The call that finds isRunning false makes the change; calls during the wait skip that part, so
// the change is not applied twice. With a fadeSpeed of 0.5 and a start at 10.0 seconds, a call at
// 10.3 keeps waiting and a call at 10.5 or later ends the action.
float ActionMenuState::Run() {
    if (isRunning) {
        // Fades run on real time, and a pause menu stops game time: wait on the same clock.
        if (Engine::Time::RealtimeSinceStartup() - waitStart_ < waitSeconds_) {
            return defaultPauseTime;
        }
        isRunning = false;
        return 0;
    }
    Menu* menu = PlayerMenus::GetMenuWithName(runtimeMenu_);
    // An unknown menu ends the action without a warning.
    if (menu == nullptr) {
        return 0;
    }
    const bool changed = Apply(*menu, doFade);
    // All four must hold. Without a change, a requested fade, willWait or a transition on the
    // menu, the action ends in this same call.
    if (changed && doFade && willWait && menu->HasTransition()) {
        isRunning = true;
        waitStart_ = Engine::Time::RealtimeSinceStartup();
        // Kept as a copy, so a later change to the menu's fadeSpeed does not alter a wait already
        // in progress.
        waitSeconds_ = menu->fadeSpeed;
        return defaultPauseTime;
    }
    return 0;
}

// The result of Apply is dropped because without a fade there is nothing to wait for.
void ActionMenuState::Skip() {
    if (Menu* menu = PlayerMenus::GetMenuWithName(runtimeMenu_)) {
        Apply(*menu, false);
    }
}

bool ActionMenuState::Apply(Menu& menu, bool fade) {
    switch (changeType) {
        case MenuChangeType::TurnOnMenu:
            // Other menus are refused, and the false result also keeps Run from waiting.
            if (!menu.IsManualControlled()) {
                LogWarning(
                    "Can only turn on Menus with an Appear Type of Manual, OnInputKey, OnContainer "
                    "or OnViewDocument - did you mean 'Unlock Menu'?");
                return false;
            }
            return menu.TurnOn(fade);
        case MenuChangeType::TurnOffMenu:
            // Wider than the test for turning on: an OnInteraction menu may be turned off here,
            // though TurnOnMenu refuses it unless it is manually controlled.
            if (!menu.IsManualControlled() && menu.appearType != AppearType::OnInteraction) {
                LogWarning(
                    "Can only turn off Menus with an Appear Type of Manual, OnInputKey, "
                    "OnContainer or OnViewDocument - did you mean 'Lock Menu'?");
                return false;
            }
            return menu.TurnOff(fade);
        case MenuChangeType::LockMenu: {
            bool changed = false;
            // Both branches take the menu off before it is locked. Only the fading one can report
            // a change; ForceOff leaves the result false, since it gives Run no fade to wait for.
            if (fade) {
                changed = menu.TurnOff(true);
            } else if (menu.IsEnabled()) {
                menu.ForceOff();
            }
            menu.SetLocked(true);
            return changed;
        }
        case MenuChangeType::UnlockMenu:
            // Nothing here turns the menu on, so there is no fade to report.
            menu.SetLocked(false);
            return false;
        case MenuChangeType::HideMenuElement:
        case MenuChangeType::ShowMenuElement:
            ChangeElement(menu, changeType == MenuChangeType::ShowMenuElement);
            return false;
        case MenuChangeType::AddJournalPage:
        case MenuChangeType::RemoveJournalPage:
            ChangeJournal(menu);
            return false;
    }
    return false;
}

void ActionMenuState::ChangeElement(Menu& menu, bool visible) const {
    MenuElement* element = menu.GetElementWithName(runtimeElement_);
    if (element == nullptr) {
        LogWarning("Could not find element of name '" + runtimeElement_ + "' on menu '" +
                   runtimeMenu_ + "'");
        return;
    }
    element->SetVisible(visible);
    if (!visible) {
        // A hidden input box must not stay the selected one, or it would remain selected while out
        // of sight. The test leaves any other selected box alone.
        if (PlayerMenus* menus = KickStarter::playerMenus();
            menus != nullptr && menus->SelectedInputBox() == element) {
            menus->DeselectInputBox();
        }
    }
    // These calls come after SetVisible so that they work with the element's new state. The
    // selection is cleared last, so none is carried over from the earlier arrangement.
    menu.ResetVisibleElements();
    menu.Recalculate();
    menu.Select(nullptr, 0);
}

void ActionMenuState::ChangeJournal(Menu& menu) const {
    MenuElement* element = menu.GetElementWithName(runtimeElement_);
    if (element == nullptr) {
        LogWarning("Could not find menu element of name '" + runtimeElement_ + "' inside '" +
                   runtimeMenu_ + "'");
        return;
    }
    // Empty text is refused only when adding, because removal does not use journalText.
    if (changeType == MenuChangeType::AddJournalPage && journalText.empty()) {
        LogWarning("No journal text to add!");
        return;
    }
    auto* journal = dynamic_cast<MenuJournal*>(element);
    if (journal == nullptr) {
        LogWarning(element->title + " is not a journal!");
        return;
    }
    if (changeType == MenuChangeType::AddJournalPage) {
        // The page index is passed on as given, with no shift from 1 and no limiting here. Adding
        // and removing a single page share it; RemoveAllPages ignores it.
        journal->AddPage(JournalPage(lineID, journalText), onlyAddNewJournal, runtimePageIndex_);
    } else if (removeJournalPageMethod == RemoveJournalPageMethod::RemoveAllPages) {
        journal->RemoveAllPages();
    } else {
        journal->RemovePage(runtimePageIndex_);
    }
}

}  // namespace Vela
