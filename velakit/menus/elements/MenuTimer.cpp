/*
 * Turns a measured progress into the value a bar shows, smoothing it and then inverting it if
 * asked. PreDisplay does this on each call: it takes GetProgress, moves `shown_` towards it, and
 * writes the result to `progress` and to the slider LinkUi found. OnMenuTurnOn clears that state,
 * so a bar does not glide on from its last showing.
 */
#include "velakit/menus/elements/MenuTimer.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "velakit/core/KickStarter.h"
#include "velakit/scenes/SceneChanger.h"

namespace Vela {

MenuTimer::MenuTimer() {
    // A virtual call in a constructor runs this class's own version, so an override of Declare in
    // a derived class is not reached from here.
    Declare();
}

void MenuTimer::Declare() {
    timerType = Vela_TimerType::Conversation;
    isVisible = true;
    isClickable = false;
    numSlots = 1;
    slotSize = {20.0f, 5.0f};
    autoSetVisibility = false;
    smoothingFactor = 0.0f;
}

void MenuTimer::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("doInvert", doInvert);
    v.Field("timerTexture", timerTexture);
    v.Field("timerType", timerType);
    v.Field("uiSelectableHideStyle", uiSelectableHideStyle);
    v.Field("smoothingFactor", smoothingFactor);
    v.Field("autoSetVisibility", autoSetVisibility);
}

float MenuTimer::GetProgress() const {
    if (timerType == Vela_TimerType::LoadingProgress) {
        const SceneChanger* changer = KickStarter::sceneChanger();
        return changer != nullptr ? std::clamp(changer->GetLoadingProgress(), 0.0f, 1.0f) : 0.0f;
    }
    return 0.0f;
}

void MenuTimer::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    uiSlider_ = FindUiControl<Engine::Slider>(canvas, linkedUiID);
    if (Engine::Slider* slider = uiSlider_.Get()) {
        slider->minValue = 0.0f;
        slider->maxValue = 1.0f;
        slider->wholeNumbers = false;
        slider->interactable = false;
        slider->SetValue(1.0f);
    }
}

void MenuTimer::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    progress = -1.0f;
    // A negative `shown_` makes the next PreDisplay take the target at once, as there is no
    // earlier value to glide from.
    shown_ = -1.0f;
    progressSmoothing_.Reset();
}

void MenuTimer::PreDisplay(int32_t /*slot*/, int32_t /*languageNumber*/, bool /*isActive*/) {
    const float target = GetProgress();
    float value = target;
    // A load reports its own steps; the bar follows them as they come.
    if (timerType != Vela_TimerType::LoadingProgress && shown_ >= 0.0f && smoothingFactor > 0.0f) {
        // A factor of 0.5 gives speed 5.25 and 1 gives 0.5; as a glide lasts 2 / speed seconds,
        // those take about 0.38 and 4 seconds.
        const float speed = 10.0f - 9.5f * std::clamp(smoothingFactor, 0.0f, 1.0f);
        value = progressSmoothing_.Update(shown_, target, speed, Engine::Time::DeltaTime());
    }
    shown_ = value;
    progress = doInvert ? 1.0f - value : value;
    if (Engine::Slider* slider = uiSlider_.Get()) {
        slider->SetValue(progress);
    }
}

Engine::RectTransform* MenuTimer::GetRectTransform(int32_t /*slot*/) const {
    const Engine::Slider* slider = uiSlider_.Get();
    return slider != nullptr ? slider->Owner().GetComponent<Engine::RectTransform>() : nullptr;
}

}  // namespace Vela
