#pragma once
// A handle that drags its whole menu, or one other element of it, while the pointer holds it.
// The press must start on the handle's UI control; from then on the dragged rectangle follows
// the pointer until it lets go, kept inside `dragRect` (canvas units, origin bottom-left) when
// that has a size. Only UI-drawn menus have rectangles to move.

#include <cstdint>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "velakit/core/Event.h"
#include "velakit/menus/MenuElement.h"

namespace Engine {
class Button;
class RectTransform;
class UiText;
}  // namespace Engine

namespace Vela {

enum class Vela_DragType : int32_t { EntireMenu = 0, SingleElement = 1 };

class MenuDrag : public MenuElement {
public:
    MenuDrag() = default;
    MenuDrag(const MenuDrag& other) = default;
    MenuDrag& operator=(const MenuDrag& other) = default;
    ~MenuDrag() override;

    std::string label;
    Vela_DragType dragType = Vela_DragType::EntireMenu;
    /// With SingleElement: the title of the element in the same menu that moves.
    std::string elementName;
    /// Where the dragged rectangle must stay; no size: anywhere.
    Engine::Rect dragRect{};

    bool IsDragging() const { return dragging_; }

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void ProcessContinuousClick(Menu& menu, MouseState mouseState) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;
    Engine::RectTransform* GetRectTransform(int32_t slot) const override;
    std::string GetLabel(int32_t slot, int32_t languageNumber) const override;

private:
    /// The rectangle the drag moves (none: nothing to move, warned).
    Engine::RectTransform* DragTarget(Menu& menu) const;
    void Follow(Engine::Vector2 pointer);
    void EndDrag();

    Engine::Ref<Engine::Button> uiButton_;
    Engine::Ref<Engine::UiText> uiText_;
    Engine::Ref<Engine::RectTransform> target_;
    Engine::Vector2 startPointer_{};
    Engine::Vector2 startAnchored_{};
    Engine::Rect startRect_{};
    float startScale_ = 1.0f;
    bool dragging_ = false;
    // Lets go when the menu turns off mid-drag (its PreDisplay stops then); never copied.
    struct TurnOffWatch {
        TurnOffWatch() = default;
        TurnOffWatch(const TurnOffWatch&) {}
        TurnOffWatch& operator=(const TurnOffWatch&) { return *this; }
        EventSubscription subscription;
    };
    TurnOffWatch turnOff_;
};

}  // namespace Vela
