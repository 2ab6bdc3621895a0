#pragma once
// A menu element that is on or off: the subtitles option, a global Boolean variable, or a switch
// the game's script reads (CustomScript: it hears the click as OnMenuElementClick). Its label shows
// `onText` or `offText` after its own text when `appendState` is set.

#include <cstdint>
#include <string>

#include "velakit/menus/MenuElement.h"

namespace Engine {
class Toggle;
class UiText;
}  // namespace Engine

namespace Vela {

enum class Vela_ToggleType : int32_t { Subtitles = 0, CustomScript = 1, Variable = 2 };

class MenuToggle : public MenuElement {
public:
    std::string label;
    bool isOn = false;
    Vela_ToggleType toggleType = Vela_ToggleType::CustomScript;
    int32_t varID = -1;
    bool appendState = true;
    std::string onText = "On";
    std::string offText = "Off";

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void OnMenuTurnOn(Menu& menu) override;
    bool ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    std::string GetLabel(int32_t slot, int32_t languageNumber) const override;

private:
    /// Reads the state from what the toggle stands for.
    void Read();

    Engine::Ref<Engine::Toggle> uiToggle_;
    int32_t toggleToken_ = 0;
    Engine::Ref<Engine::UiText> uiText_;
};

}  // namespace Vela
