#pragma once
// One slot of a UI-drawn element: the button that is the slot and the text and picture it
// shows. A plain record, owned by its element's slot array; it holds handles only, so a control
// destroyed with its canvas simply reads as none. Its clicks are connected by the element
// (`MenuElement::ConnectUiClick`).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "velakit/menus/elements/ElementEnums.h"

namespace Engine {
class Button;
class Canvas;
class RectTransform;
class FieldVisitor;
class RawImage;
class UiImage;
class UiText;
}  // namespace Engine

namespace Vela {

class InvInstance;
class Menu;
class MenuElement;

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
    /// Shows an item: its label (by `displayType`) with `count` beside it when above 0, and its
    /// icon; an empty slot (no instance) is hidden by `hideStyle`.
    void ShowItem(const InvInstance* instance, const std::string& label, int32_t count,
                  ConversationDisplayType displayType, UIHideStyle hideStyle);

    // The slots of one element.
    /// Links each slot to the button with its constant ID on `canvas`; with `addEventListeners`
    /// a tap on slot i clicks the element's slot i.
    static void LinkAll(std::vector<UISlot>& slots, MenuElement& element, Menu& menu,
                        Engine::Canvas* canvas, LinkUIGraphic linkUIGraphic,
                        UIPointerState pointerState, bool addEventListeners);
    /// The rectangle of slot `slot`'s button, or none.
    static Engine::RectTransform* RectOf(const std::vector<UISlot>& slots, int32_t slot);
    static void HideAll(std::vector<UISlot>& slots);
    /// Shows the first `shown` slots with the element's labels for them (in a language) and
    /// hides the rest.
    static void ShowLabels(std::vector<UISlot>& slots, int32_t shown, UIHideStyle hideStyle,
                           const MenuElement& element, int32_t languageNumber);
};

}  // namespace Vela
