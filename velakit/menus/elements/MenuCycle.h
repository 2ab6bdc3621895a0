#pragma once
// A menu element that steps through a list of options on each tap: the text language (the
// options' languages, or the names authored here when the game lists none), a global Integer or
// PopUp variable's value, or a choice the game's script reads (CustomScript).

#include <cstdint>
#include <string>
#include <vector>

#include "velakit/menus/MenuElement.h"

namespace Engine {
class Button;
class UiText;
}  // namespace Engine

namespace Vela {

enum class Vela_CycleType : int32_t { Language = 0, CustomScript = 1, Variable = 2 };

class MenuCycle : public MenuElement {
public:
    std::string label;
    Vela_CycleType cycleType = Vela_CycleType::CustomScript;
    /// The options of a CustomScript cycle (a PopUp variable brings its own labels).
    std::vector<std::string> optionsArray;
    int32_t selected = 0;
    int32_t varID = -1;
    UIPointerState uiPointerState = UIPointerState::PointerClick;

    /// The options shown now.
    std::vector<std::string> Options() const;

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void OnMenuTurnOn(Menu& menu) override;
    bool ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    std::string GetLabel(int32_t slot, int32_t languageNumber) const override;

private:
    Engine::Ref<Engine::Button> uiButton_;
    Engine::Ref<Engine::UiText> uiText_;
};

}  // namespace Vela
