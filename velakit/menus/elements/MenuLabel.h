#pragma once
// A menu element that shows a text: its own (with tokens replaced), the hotspot label, a global
// variable's value or a property of the held item. Kinds of text whose systems are not built
// here (dialogue lines and speakers, profiles, documents, objectives) show nothing.

#include <cstdint>
#include <string>

#include "velakit/menus/MenuElement.h"
#include "velakit/menus/elements/ElementEnums.h"

namespace Engine {
class UiText;
}

namespace Vela {

class MenuLabel : public MenuElement {
public:
    MenuLabel() { isClickable = false; }

    Vela_LabelType labelType = Vela_LabelType::Normal;
    std::string label;
    int32_t variableID = -1;
    int32_t itemPropertyID = -1;
    /// A property label multiplies numbers by the held count.
    bool multiplyByItemCount = false;

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    std::string GetLabel(int32_t slot, int32_t languageNumber) const override;

private:
    Engine::Ref<Engine::UiText> uiText_;
};

}  // namespace Vela
