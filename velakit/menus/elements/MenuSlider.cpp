/*
 * Holds one number within two limits and keeps it in step with an option volume or a global Float
 * variable, where the type names one. Turning the menu on reads the outside value into `amount`.
 * SetValue carries changes the other way, reached from a drag through the listener LinkUi adds, or
 * from a tap through ProcessClick. PreDisplay then brings a linked control into line with
 * `amount`.
 */
#include "velakit/menus/elements/MenuSlider.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Slider.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/menus/Menu.h"
#include "velakit/options/Options.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/GlobalVariables.h"

namespace Vela {

namespace {

// The sound type whose option volume a slider type stands for.
std::optional<SoundType> VolumeType(Vela_SliderType type) {
    switch (type) {
        case Vela_SliderType::Speech:
            return SoundType::Speech;
        case Vela_SliderType::Music:
            return SoundType::Music;
        case Vela_SliderType::SFX:
            return SoundType::SFX;
        case Vela_SliderType::CustomScript:
        case Vela_SliderType::FloatVariable:
            break;
    }
    return std::nullopt;
}

void SetOptionVolume(SoundType type, float volume) {
    switch (type) {
        case SoundType::Speech:
            Options::SetSpeechVolume(volume);
            break;
        case SoundType::Music:
            Options::SetMusicVolume(volume);
            break;
        case SoundType::SFX:
            Options::SetSFXVolume(volume);
            break;
        case SoundType::Other:
            break;
    }
}

}  // namespace

void MenuSlider::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("label", label);
    v.Field("amount", amount);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("sliderType", sliderType);
    v.Field("varID", varID);
    v.Field("numberOfSteps", numberOfSteps);
}

void MenuSlider::SetValue(float value) {
    // The limits may come in either order, and std::clamp is undefined when its low bound is above
    // its high one, so 1 to 0 is sorted into 0 to 1. NaN would pass through the clamp, so a value
    // that is not finite becomes the low end.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    amount = std::isfinite(value) ? std::clamp(value, low, high) : low;
    if (sliderType == Vela_SliderType::FloatVariable) {
        GlobalVariables::SetFloatValue(varID, amount);
    } else if (const std::optional<SoundType> type = VolumeType(sliderType)) {
        // A drag reports every step; the record is written only when the value moved.
        if (Options::GetVolume(*type) != amount) {
            SetOptionVolume(*type, amount);
        }
    }
}

void MenuSlider::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    if (const std::optional<SoundType> type = VolumeType(sliderType)) {
        // The clamped value is not written back: a stored volume of 1 with limits 0 to 0.8 gives
        // an `amount` of 0.8, and the option stays 1 until SetValue runs.
        amount = std::clamp(Options::GetVolume(*type), std::min(minValue, maxValue),
                            std::max(minValue, maxValue));
        return;
    }
    if (sliderType != Vela_SliderType::FloatVariable) {
        return;
    }
    const GVar* variable = GlobalVariables::GetVariable(varID);
    if (variable == nullptr || variable->type != VariableType::Float) {
        VelaDebug::LogWarning("The slider " + title + " needs a global Float variable; ID " +
                              std::to_string(varID) + " is not one.");
        return;
    }
    amount = std::clamp(GlobalVariables::GetFloatValue(varID), std::min(minValue, maxValue),
                        std::max(minValue, maxValue));
}

void MenuSlider::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    // The listener on the earlier control goes first, or linking the same slider twice would leave
    // two of them calling SetValue. Token 0 means no listener.
    if (Engine::Slider* old = uiSlider_.Get(); old != nullptr && sliderToken_ != 0) {
        old->onValueChanged.RemoveListener(sliderToken_);
    }
    sliderToken_ = 0;
    uiSlider_ = FindUiControl<Engine::Slider>(canvas, linkedUiID);
    Engine::Slider* slider = uiSlider_.Get();
    if (slider == nullptr) {
        return;
    }
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->SetValue(amount, false);
    if (addEventListeners) {
        // The listener keeps a Ref, not a bare `this`, so a slider that outlives the element finds
        // none and does nothing.
        Engine::Ref<MenuSlider> self = this;
        sliderToken_ = slider->onValueChanged.AddListener([self](float value) {
            if (MenuSlider* element = self.Get()) {
                element->SetValue(value);
            }
        });
    }
}

bool MenuSlider::ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) {
    if (!menu.IsClickable() || mouseState != MouseState::SingleClick) {
        return false;
    }
    // A tap on a framework-drawn slider steps it on, round to the start after the end.
    if (numberOfSteps > 0 && !uiSlider_) {
        // With limits 0 and 1 and four steps, 0.75 moves to 1; the next tap gives 1.25, past the
        // end, and returns to 0. The slack of a hundredth of a step absorbs rounding: ten steps of
        // 0.1 can add up to just over 1, which still counts as the end and is clamped there.
        const float step = (maxValue - minValue) / static_cast<float>(numberOfSteps);
        const float next = amount + step;
        SetValue(next > std::max(minValue, maxValue) + step * 0.01f ? minValue : next);
    }
    // The base click comes after the step, so whatever it sets off sees the new `amount`.
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

void MenuSlider::PreDisplay(int32_t /*slot*/, int32_t /*languageNumber*/, bool /*isActive*/) {
    if (Engine::Slider* slider = uiSlider_.Get(); slider != nullptr && slider->value != amount) {
        slider->SetValue(amount, false);
    }
}

std::string MenuSlider::GetLabel(int32_t /*slot*/, int32_t languageNumber) const {
    return AdvGame::ConvertTokens(label, languageNumber);
}

}  // namespace Vela
