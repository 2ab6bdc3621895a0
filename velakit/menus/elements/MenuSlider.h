#pragma once
// A menu element that holds a value between `minValue` and `maxValue`: an option volume (Speech,
// Music, SFX: read from and written to the active profile), a global Float variable, or a value
// the game's script reads (CustomScript). Dragged on its UI slider, or stepped by
// taps on a framework-drawn one.

#include <cstdint>
#include <string>

#include "velakit/menus/MenuElement.h"

namespace Engine {
class Slider;
}

namespace Vela {

enum class Vela_SliderType : int32_t {
    Speech = 0,
    Music = 1,
    SFX = 2,
    CustomScript = 3,
    FloatVariable = 4
};

class MenuSlider : public MenuElement {
public:
    std::string label;
    float amount = 1.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Vela_SliderType sliderType = Vela_SliderType::CustomScript;
    int32_t varID = -1;
    /// Taps move by 1 / numberOfSteps of the range (0: taps do nothing).
    int32_t numberOfSteps = 0;

    /// Stores a value, kept in range, and writes it where the slider's type says.
    void SetValue(float value);

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void OnMenuTurnOn(Menu& menu) override;
    bool ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    std::string GetLabel(int32_t slot, int32_t languageNumber) const override;

private:
    Engine::Ref<Engine::Slider> uiSlider_;
    int32_t sliderToken_ = 0;
};

}  // namespace Vela
