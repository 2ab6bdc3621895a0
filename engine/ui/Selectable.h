#pragma once
// The base of the widgets a player works: it shows its state (normal, highlighted under the
// mouse, pressed, disabled) on its target graphic by colour, and by texture when the target is
// an image and a state names one. Disabled, or under a non-interactable canvas group, it takes
// no pointer events.

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiElement.h"

namespace Engine {

class UiGraphic;

enum class SelectableState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

class Selectable : public UiElement, public PointerHandler {
public:
    bool interactable = true;
    /// The graphic that shows the state (none: the first graphic on the object).
    Ref<UiGraphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Textures for an image target by state (empty: the image's own texture).
    std::string highlightedTexture;
    std::string pressedTexture;
    std::string disabledTexture;

    void VisitFields(FieldVisitor& v) override;

    /// Its own switch and every canvas group above it allow it.
    bool IsInteractable() const;
    SelectableState State() const;

    bool HandlesPointer(PointerKind kind) const override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;

protected:
    void OnDisable() override;
    void OnLaidOut(const UiPlacement& placement) override;
    /// Shows the state on the target graphic.
    void ShowState();

private:
    UiGraphic* Target() const;

    int32_t pressedBy_ = 0;  // pointers down on it
    int32_t hoveredBy_ = 0;
    std::string ownTexture_;
    bool ownTextureKnown_ = false;
};

}  // namespace Engine
