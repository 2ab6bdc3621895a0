#pragma once
// A menu element that shows a progress bar: a timed conversation's remaining time, a quick-time
// event's progress, or a scene load's progress. On a UI canvas it drives a slider (0..1, not
// interactable); drawn by the framework it stretches `timerTexture` by the progress.

#include <cstdint>
#include <string>

#include "velakit/menus/MenuElement.h"
#include "velakit/menus/elements/ElementEnums.h"
#include "velakit/menus/elements/detail/FloatLerp.h"

namespace Engine {
class Slider;
}

namespace Vela {

class MenuTimer : public MenuElement {
public:
    MenuTimer();

    bool doInvert = false;
    std::string timerTexture;
    Vela_TimerType timerType = Vela_TimerType::Conversation;
    UISelectableHideStyle uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    /// 0: the bar jumps to each new value; towards 1 it follows ever more slowly.
    float smoothingFactor = 0.0f;
    bool autoSetVisibility = false;

    /// What the bar shows, 0..1 after inversion; -1 until the first frame after turning on.
    float progress = -1.0f;

    /// The measured progress, 0..1, before smoothing and inversion. Conversations and
    /// quick-time events have no timed state yet, so they give 0.
    virtual float GetProgress() const;

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    void Declare() override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    void OnMenuTurnOn(Menu& menu) override;
    Engine::RectTransform* GetRectTransform(int32_t slot) const override;

private:
    Engine::Ref<Engine::Slider> uiSlider_;
    detail::FloatLerp progressSmoothing_;
    /// The value shown before inversion; the smoothing moves this, so an inverted bar glides
    /// the same way a plain one does.
    float shown_ = -1.0f;
};

}  // namespace Vela
