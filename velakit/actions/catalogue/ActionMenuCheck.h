/*
 * Pairs the authored names of a menu check with private runtime copies of them. CheckCondition
 * reads only those copies and checkType, so a change to a public name takes effect at the next
 * AssignValues, while a change to checkType takes effect at once.
 */
#pragma once
// Whether a menu is on or locked, or one of its elements is visible.

#include <cstdint>
#include <memory>
#include <string>

#include "velakit/actions/ActionCheck.h"

namespace Vela {

class ActionMenuCheck : public ActionCheck {
public:
    // The explicit numbers keep each meaning fixed when entries are added or reordered.
    enum class MenuCheckType : int32_t {
        MenuIsVisible = 0,
        MenuIsLocked = 1,
        ElementIsVisible = 2
    };

    MenuCheckType checkType = MenuCheckType::MenuIsVisible;
    std::string menuToCheck;
    int32_t menuToCheckParameterID = -1;
    // Matters only to ElementIsVisible.
    std::string elementToCheck;
    int32_t elementToCheckParameterID = -1;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Menu; }
    std::string_view Title() const override { return "Check state"; }
    std::string_view Description() const override {
        return "Queries the visibility of menu elements, and the enabled or locked state of "
               "menus.";
    }
    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionMenuCheck> CreateNew_MenuIsOn(std::string menuName);
    static std::shared_ptr<ActionMenuCheck> CreateNew_MenuIsLocked(std::string menuName);
    static std::shared_ptr<ActionMenuCheck> CreateNew_ElementIsVisible(std::string menuName,
                                                                       std::string elementName);

private:
    // Names after parameter and token replacement; empty until AssignValues has run.
    std::string runtimeMenu_;
    std::string runtimeElement_;
};

}  // namespace Vela
