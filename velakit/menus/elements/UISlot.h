#pragma once
// One slot of a UI-drawn element: the button that is the slot and the text and picture it
// shows. A plain record, owned by its element's slot array; it holds handles only, so a control
// destroyed with its canvas simply reads as none. Its clicks are connected by the element
// (`MenuElement::ConnectUiClick`).

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "velakit/menus/elements/ElementEnums.h"

namespace Engine {
class Button;
class FieldVisitor;
class RawImage;
class UiImage;
class UiText;
}  // namespace Engine

namespace Vela {

class UISlot {
public:
    Engine::Ref<Engine::Button> uiButton;
    /// The constant ID of the button's object on the canvas.
    int32_t uiButtonID = 0;
    Engine::Ref<Engine::UiText> uiText;
    Engine::Ref<Engine::UiImage> uiImage;
    Engine::Ref<Engine::RawImage> uiRawImage;
    /// Shown by an empty slot that keeps its place (a texture path; empty: none).
    std::string emptySprite;

    void VisitFields(Engine::FieldVisitor& visitor);

    /// Finds the slot's text and picture under its button (`linkUIGraphic` says which image
    /// carries the picture).
    void LinkUIElements(Engine::Button* button, LinkUIGraphic linkUIGraphic);

    void SetText(const std::string& text);
    /// A texture path for the slot's picture; empty shows the empty sprite.
    void SetImage(const std::string& texture);
    void ShowUIElement(UIHideStyle style);
    void HideUIElement(UIHideStyle style);
};

}  // namespace Vela
