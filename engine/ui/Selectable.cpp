/*
 * Counts the pointers that press and hover a widget, derives one state from the counts and the
 * interactable switches, and paints that state on a graphic. Pointer events change a count and
 * repaint at once. Each layout repaints too, which picks up changes no event reports, such as a
 * canvas group being switched off.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiImage.h"

namespace Engine {

void Selectable::VisitFields(FieldVisitor& v) {
    UiElement::VisitFields(v);
    v.Field("interactable", interactable);
    v.Field("targetGraphic", targetGraphic);
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("highlightedTexture", highlightedTexture);
    v.Field("pressedTexture", pressedTexture);
    v.Field("disabledTexture", disabledTexture);
}

bool Selectable::IsInteractable() const {
    return interactable && Placement().groupsInteractable && IsActiveAndEnabled();
}

SelectableState Selectable::State() const {
    // The order of the tests is the priority: disabled hides a press, and a press hides a hover.
    // The counts go on changing while the widget is disabled, so it returns in the state its
    // pointers give it.
    if (!IsInteractable()) {
        return SelectableState::Disabled;
    }
    if (pressedBy_ > 0) {
        return SelectableState::Pressed;
    }
    return hoveredBy_ > 0 ? SelectableState::Highlighted : SelectableState::Normal;
}

bool Selectable::HandlesPointer(PointerKind kind) const {
    return kind == PointerKind::Press || kind == PointerKind::Hover;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    ++pressedBy_;
    ShowState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // OnDisable may have zeroed the count while a pointer was still down. A late release must not
    // take it to -1, or the next press would only reach 0 and not show.
    pressedBy_ = std::max(pressedBy_ - 1, 0);
    ShowState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    ++hoveredBy_;
    ShowState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    hoveredBy_ = std::max(hoveredBy_ - 1, 0);
    ShowState();
}

void Selectable::OnDisable() {
    // The pointers let go of it without telling it: it comes back in its normal state.
    pressedBy_ = hoveredBy_ = 0;
}

void Selectable::OnLaidOut(const UiPlacement& placement) {
    UiElement::OnLaidOut(placement);
    ShowState();
}

UiGraphic* Selectable::Target() const {
    if (UiGraphic* target = targetGraphic.Get()) {
        return target;
    }
    return GetComponent<UiGraphic>();
}

void Selectable::ShowState() {
    UiGraphic* target = Target();
    if (target == nullptr) {
        return;
    }
    const SelectableState state = State();
    // Indexed by the value of SelectableState, as is the texture table below, so both must keep
    // the enum's order.
    const Color colors[] = {normalColor, highlightedColor, pressedColor, disabledColor};
    target->SetTint(colors[static_cast<int32_t>(state)]);
    auto* image = dynamic_cast<UiImage*>(target);
    if (image == nullptr ||
        (highlightedTexture.empty() && pressedTexture.empty() && disabledTexture.empty())) {
        return;
    }
    if (!ownTextureKnown_) {
        // Remembered once, before the first swap overwrites the image's name: it is what the
        // normal state, and any state without a texture, goes back to.
        ownTexture_ = image->texture;
        ownTextureKnown_ = true;
    }
    const std::string* textures[] = {nullptr, &highlightedTexture, &pressedTexture,
                                     &disabledTexture};
    const std::string* wanted = textures[static_cast<int32_t>(state)];
    const std::string& shown = wanted != nullptr && !wanted->empty() ? *wanted : ownTexture_;
    if (image->texture != shown) {
        image->texture = shown;
    }
}

}  // namespace Engine
