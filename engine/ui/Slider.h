#pragma once
// A value between a minimum and a maximum, set by pressing on the slider or dragging along it.
// The fill rectangle stretches from the start to the value and the handle sits at the value,
// laid out before the slider's children, so they show the value of the frame.

#include <cstdint>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiSignal.h"

namespace Engine {

class RectTransform;

enum class SliderDirection : int32_t {
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
};

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Values are rounded to whole numbers.
    bool wholeNumbers = false;
    /// The value; set it through SetValue to keep it in range.
    float value = 0.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Stretched from the start to the value (its anchors are the slider's to set).
    Ref<RectTransform> fillRect;
    /// Moved to the value (its anchors are the slider's to set).
    Ref<RectTransform> handleRect;
    /// Raised with the new value whenever it changes.
    UiSignal<float> onValueChanged;

    void VisitFields(FieldVisitor& v) override;

    /// Sets the value, kept between the ends (and whole when asked); `notify` raises
    /// onValueChanged when it changes.
    void SetValue(float newValue, bool notify = true);
    /// The value as 0..1 from the minimum to the maximum.
    float NormalizedValue() const;

    bool HandlesPointer(PointerKind kind) const override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

protected:
    void OnLaidOut(const UiPlacement& placement) override;

private:
    float Clamped(float v) const;
    void SetFromPointer(Vector2 screen);
};

}  // namespace Engine
