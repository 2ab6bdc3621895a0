/*
 * Tests how many slots a menu element has at this moment against a number. AssignValues resolves
 * the names and the number, and CheckCondition finds the element, has it work out its size again
 * and then compares.
 */
#include "velakit/actions/catalogue/ActionMenuSlotCheck.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/AdvGame.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/PlayerMenus.h"

namespace Vela {

void ActionMenuSlotCheck::VisitFields(Engine::FieldVisitor& v) {
    ActionCheck::VisitFields(v);
    v.Field("menuName", menuName);
    v.Field("menuParameterID", menuParameterID);
    v.Field("elementName", elementName);
    v.Field("elementParameterID", elementParameterID);
    v.Field("numToCheck", numToCheck);
    v.Field("numToCheckParameterID", numToCheckParameterID);
    v.Field("intCondition", intCondition);
}

void ActionMenuSlotCheck::AssignValues(ParameterList* parameters) {
    runtimeMenu_ = AdvGame::ConvertTokens(AssignString(parameters, menuParameterID, menuName));
    runtimeElement_ =
        AdvGame::ConvertTokens(AssignString(parameters, elementParameterID, elementName));
    runtimeNum_ = AssignInteger(parameters, numToCheckParameterID, numToCheck);
}

bool ActionMenuSlotCheck::CheckCondition() {
    Menu* menu = PlayerMenus::GetMenuWithName(runtimeMenu_);
    // A missing menu and a missing element both end as a null element, so one test handles both. A
    // non-null element also proves that menu is not null, which the RecalculateSize call below
    // relies on.
    MenuElement* element = menu != nullptr ? menu->GetElementWithName(runtimeElement_) : nullptr;
    if (element == nullptr) {
        LogWarning("Could not find element of name '" + runtimeElement_ + "' on menu '" +
                   runtimeMenu_ + "'");
        // A failed lookup is false for every condition, NotEqualTo included.
        return false;
    }
    // The count follows the element's contents as they are now, not as last drawn.
    element->RecalculateSize(menu->menuSource);
    const int32_t slots = element->numSlots;
    // The slot count stands on the left: with 3 slots and the number 5, LessThan and NotEqualTo
    // hold while MoreThan does not.
    switch (intCondition) {
        case IntCondition::EqualTo:
            return slots == runtimeNum_;
        case IntCondition::NotEqualTo:
            return slots != runtimeNum_;
        case IntCondition::LessThan:
            return slots < runtimeNum_;
        case IntCondition::MoreThan:
            return slots > runtimeNum_;
    }
    return false;
}

}  // namespace Vela
