/*
 * Answers a yes-or-no question about a menu or one of its elements. AssignValues turns the
 * authored names into runtime copies, and CheckCondition looks the menu up by those copies each
 * time it is called, so AssignValues has to run first. The CreateNew functions build ready-set
 * checks through one shared helper.
 */
#include "velakit/actions/catalogue/ActionMenuCheck.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/AdvGame.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/MenuElement.h"
#include "velakit/menus/PlayerMenus.h"

namespace Vela {

void ActionMenuCheck::VisitFields(Engine::FieldVisitor& v) {
    ActionCheck::VisitFields(v);
    v.Field("checkType", checkType);
    v.Field("menuToCheck", menuToCheck);
    v.Field("menuToCheckParameterID", menuToCheckParameterID);
    v.Field("elementToCheck", elementToCheck);
    v.Field("elementToCheckParameterID", elementToCheckParameterID);
}

// Parameters are applied before tokens are replaced, so a token inside a parameter's text is
// resolved too. The authored names are left as they were, so a later call can resolve them afresh.
void ActionMenuCheck::AssignValues(ParameterList* parameters) {
    runtimeMenu_ =
        AdvGame::ConvertTokens(AssignString(parameters, menuToCheckParameterID, menuToCheck));
    runtimeElement_ =
        AdvGame::ConvertTokens(AssignString(parameters, elementToCheckParameterID, elementToCheck));
}

bool ActionMenuCheck::CheckCondition() {
    const Menu* menu = PlayerMenus::GetMenuWithName(runtimeMenu_);
    // An unknown menu name makes the check false without a warning, and that holds for the locked
    // check as well.
    if (menu == nullptr) {
        return false;
    }
    switch (checkType) {
        case MenuCheckType::MenuIsVisible:
            return menu->IsVisible();
        case MenuCheckType::MenuIsLocked:
            return menu->IsLocked();
        case MenuCheckType::ElementIsVisible: {
            const MenuElement* element = menu->GetElementWithName(runtimeElement_);
            // A missing element counts as not visible.
            return element != nullptr && element->IsVisible();
        }
    }
    // Reached only when checkType holds a number outside the enum.
    return false;
}

namespace {

std::shared_ptr<ActionMenuCheck> Preset(ActionMenuCheck::MenuCheckType type, std::string menu,
                                        std::string element) {
    auto action = std::make_shared<ActionMenuCheck>();
    action->checkType = type;
    action->menuToCheck = std::move(menu);
    action->elementToCheck = std::move(element);
    return action;
}

}  // namespace

std::shared_ptr<ActionMenuCheck> ActionMenuCheck::CreateNew_MenuIsOn(std::string menuName) {
    return Preset(MenuCheckType::MenuIsVisible, std::move(menuName), {});
}

std::shared_ptr<ActionMenuCheck> ActionMenuCheck::CreateNew_MenuIsLocked(std::string menuName) {
    return Preset(MenuCheckType::MenuIsLocked, std::move(menuName), {});
}

std::shared_ptr<ActionMenuCheck> ActionMenuCheck::CreateNew_ElementIsVisible(
    std::string menuName, std::string elementName) {
    return Preset(MenuCheckType::ElementIsVisible, std::move(menuName), std::move(elementName));
}

}  // namespace Vela
