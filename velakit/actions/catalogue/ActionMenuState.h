#pragma once
// Turns a menu on or off, locks or unlocks it, shows or hides one of its elements, or changes
// the pages of a journal element. A fade the action is set to wait for holds it for the menu's
// fade time; a menu that did not change is never waited for.

#include <cstdint>
#include <string>

#include "velakit/actions/Action.h"

namespace Vela {

class Menu;

class ActionMenuState : public Action {
public:
    enum class MenuChangeType : int32_t {
        TurnOnMenu = 0,
        TurnOffMenu = 1,
        HideMenuElement = 2,
        ShowMenuElement = 3,
        LockMenu = 4,
        UnlockMenu = 5,
        AddJournalPage = 6,
        RemoveJournalPage = 7,
    };
    enum class RemoveJournalPageMethod : int32_t { RemoveSinglePage = 0, RemoveAllPages = 1 };

    MenuChangeType changeType = MenuChangeType::TurnOnMenu;
    RemoveJournalPageMethod removeJournalPageMethod = RemoveJournalPageMethod::RemoveSinglePage;
    std::string menuToChange;
    int32_t menuToChangeParameterID = -1;
    std::string elementToChange;
    int32_t elementToChangeParameterID = -1;
    std::string journalText;
    bool onlyAddNewJournal = false;
    bool doFade = false;
    int32_t lineID = -1;
    int32_t journalPageIndex = -1;
    int32_t journalPageIndexParameterID = -1;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Menu; }
    std::string_view Title() const override { return "Change state"; }
    std::string_view Description() const override {
        return "Provides various options to show and hide both menus and menu elements.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

private:
    /// Makes the change; true when the menu changed in a way a fade may be waited for.
    bool Apply(Menu& menu, bool fade);
    void ChangeElement(Menu& menu, bool visible) const;
    void ChangeJournal(Menu& menu) const;

    std::string runtimeMenu_;
    std::string runtimeElement_;
    int32_t runtimePageIndex_ = -1;
    double waitStart_ = 0.0;
    float waitSeconds_ = 0.0f;
};

}  // namespace Vela
