/*
 * Moves a menu or one of its elements with the pointer, in three stages. ProcessContinuousClick
 * starts a drag when the held pointer is over the handle, and records where pointer and rectangle
 * stood. PreDisplay then calls Follow on each display while the button stays down, and EndDrag
 * lets go. The input's activeDragElement is shared by the drag elements, so one drag runs at a
 * time, and EndDrag must clear it before this element goes away.
 */
#include "velakit/menus/elements/MenuDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/menus/Menu.h"

namespace Vela {
namespace {

bool IsFiniteRect(const Engine::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

/// One axis of the dragged rectangle's corner, kept inside [low, high - size]; a rectangle
/// wider than the limits keeps its low edge on theirs.
float Limit(float corner, float size, float low, float high) {
    // With corner 90, size 30 and limits 0 to 100, the corner becomes 70. The size test comes
    // first because std::clamp is undefined when its upper bound lies below its lower one.
    return size >= high - low ? low : std::clamp(corner, low, high - size);
}

}  // namespace

MenuDrag::~MenuDrag() {
    // The input keeps the element being dragged by address only.
    EndDrag();
}

void MenuDrag::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("label", label);
    v.Field("dragType", dragType);
    v.Field("elementName", elementName);
    v.Field("dragRect", dragRect);
}

void MenuDrag::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    // A running drag holds a rectangle and start values from the earlier link, so it ends before
    // new controls are found.
    EndDrag();
    uiButton_ = FindUiControl<Engine::Button>(canvas, linkedUiID);
    Engine::Button* button = uiButton_.Get();
    uiText_ =
        button != nullptr ? button->Owner().GetComponentInChildren<Engine::UiText>(true) : nullptr;
}

Engine::RectTransform* MenuDrag::GetRectTransform(int32_t /*slot*/) const {
    const Engine::Button* button = uiButton_.Get();
    return button != nullptr ? button->Owner().GetComponent<Engine::RectTransform>() : nullptr;
}

std::string MenuDrag::GetLabel(int32_t /*slot*/, int32_t languageNumber) const {
    return AdvGame::ConvertTokens(label, languageNumber);
}

Engine::RectTransform* MenuDrag::DragTarget(Menu& menu) const {
    if (dragType == Vela_DragType::EntireMenu) {
        Engine::RectTransform* rect = menu.RectTransform();
        if (rect == nullptr) {
            VelaDebug::LogWarning("The drag element " + title + " cannot move the menu " +
                                  menu.title + ": it has no UI rectangle.");
        }
        return rect;
    }
    // A missing element and an element without a rectangle end in the same warning, and the drag
    // does not start.
    MenuElement* element = menu.GetElementWithName(elementName);
    Engine::RectTransform* rect = element != nullptr ? element->GetRectTransform(0) : nullptr;
    if (rect == nullptr) {
        VelaDebug::LogWarning("The drag element " + title + " cannot find the element '" +
                              elementName + "' with a UI rectangle in the menu " + menu.title +
                              ".");
    }
    return rect;
}

void MenuDrag::ProcessContinuousClick(Menu& menu, MouseState mouseState) {
    PlayerInput* input = KickStarter::playerInput();
    if (dragging_ || mouseState != MouseState::HeldDown || input == nullptr ||
        input->activeDragElement != nullptr || !isClickable || !menu.IsClickable()) {
        return;
    }
    const Engine::RectTransform* handle = GetRectTransform(0);
    const Engine::Vector2 pointer = input->GetMousePosition();
    // The rectangle is read only after a layout has placed it; before that there is no position to
    // test the pointer against.
    if (handle == nullptr || !handle->WasLaidOut() || !handle->ScreenRect().Contains(pointer)) {
        return;
    }
    Engine::RectTransform* target = DragTarget(menu);
    if (target == nullptr || !target->WasLaidOut()) {
        return;
    }
    const Engine::Canvas* canvas = target->LaidOutIn();
    const float scale = canvas != nullptr ? canvas->Scale() : 1.0f;
    // Follow divides by this scale, so zero, negative and non-finite values are replaced by 1.
    startScale_ = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
    target_ = target;
    // Follow measures from these start values rather than from the last display. Rounding does not
    // add up, and after being stopped at a limit the rectangle lines up with the pointer again
    // when it returns.
    startPointer_ = pointer;
    startAnchored_ = target->anchoredPosition;
    startRect_ = target->CanvasRect();
    dragging_ = true;
    input->SetActiveDragElement(this);
    // The callback holds a reference it can test instead of a bare this, and it reacts only to the
    // menu this element belongs to.
    Engine::Ref<MenuDrag> self = this;
    turnOff_.subscription = EventManager::OnMenuTurnOff.Add([self](Menu* turnedOff, bool) {
        MenuDrag* drag = self.Get();
        if (drag != nullptr && turnedOff == drag->ParentMenu()) {
            drag->EndDrag();
        }
    });
}

void MenuDrag::PreDisplay(int32_t /*slot*/, int32_t languageNumber, bool /*isActive*/) {
    if (Engine::UiText* text = uiText_.Get()) {
        text->text = GetLabel(0, languageNumber);
    }
    if (!dragging_) {
        return;
    }
    const PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr || input->GetMouseState() != MouseState::HeldDown) {
        EndDrag();
        return;
    }
    Follow(input->GetMousePosition());
}

void MenuDrag::Follow(Engine::Vector2 pointer) {
    Engine::RectTransform* target = target_.Get();
    if (target == nullptr) {
        EndDrag();
        return;
    }
    // Pointer movement is in screen units and the rectangle in canvas units: at scale 2, a move of
    // 100 shifts it by 50.
    const Engine::Vector2 moved{(pointer.x - startPointer_.x) / startScale_,
                                (pointer.y - startPointer_.y) / startScale_};
    Engine::Vector2 corner{startRect_.x + moved.x, startRect_.y + moved.y};
    if (dragRect.width > 0.0f && dragRect.height > 0.0f && IsFiniteRect(dragRect)) {
        corner.x = Limit(corner.x, startRect_.width, dragRect.xMin(), dragRect.xMax());
        corner.y = Limit(corner.y, startRect_.height, dragRect.yMin(), dragRect.yMax());
    }
    // The anchored position takes the same shift as the limited corner. With a start corner of 60,
    // width 30, limits 0 to 100 and a move of 50, the corner goes to 110, is held at 70, and the
    // anchor shifts by 10.
    target->anchoredPosition = {startAnchored_.x + corner.x - startRect_.x,
                                startAnchored_.y + corner.y - startRect_.y};
}

void MenuDrag::EndDrag() {
    // Several paths end a drag, among them the destructor and relinking, so a call with no drag
    // running must do nothing.
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    target_.Reset();
    turnOff_.subscription.Reset();
    // Cleared only if it still names this element, so another element's drag is left alone.
    if (PlayerInput* input = KickStarter::playerInput();
        input != nullptr && input->activeDragElement == this) {
        input->SetActiveDragElement(nullptr);
    }
}

}  // namespace Vela
