/*
 * Turns polled touch and mouse state into handler events. Process finds or claims a slot in
 * pointers_ for a finger or the mouse, then drives it through Down, Move and Up; Hover refreshes
 * the graphic underneath first, so the press and drag targets come from a current hit. Those
 * targets are fixed at the press and kept until Up clears them. Handlers run in the middle of
 * these steps and may change the UI, so targets are held as Ref and looked up again before use.
 */
#include "engine/ui/UiPointers.h"

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {
// Null stands for "raise nothing": the component is gone, inactive, disabled or not a pointer
// handler. Callers resolve the Ref again for a later event, as an earlier one may have changed
// that.
PointerHandler* HandlerOf(const Ref<Component>& ref) {
    Component* component = ref.Get();
    return component != nullptr && component->IsActiveAndEnabled()
               ? dynamic_cast<PointerHandler*>(component)
               : nullptr;
}
}  // namespace

// With mouseKnown_ off, the next Process without touches takes up the mouse even if it has not
// moved since.
void UiPointers::Clear() {
    pointers_ = {};
    mouseKnown_ = false;
}

// Answers from the hit that the last Hover stored. A finger that came up has lost its slot, so it
// gives false.
bool UiPointers::IsOver(int32_t pointerId) const {
    for (const Pointer& p : pointers_) {
        if (p.live && p.id == pointerId) {
            return static_cast<bool>(p.hit);
        }
    }
    return false;
}

UiPointers::Pointer* UiPointers::Find(int32_t id) {
    for (Pointer& p : pointers_) {
        if (p.live && p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

// Returns the slot the id already holds, else resets the first free one; null when the slots are
// used up, and Process then skips the pointer. Storing the position here makes the first Move
// start with a zero delta.
UiPointers::Pointer* UiPointers::Claim(int32_t id, Vector2 position) {
    if (Pointer* known = Find(id)) {
        return known;
    }
    for (Pointer& p : pointers_) {
        if (!p.live) {
            p = Pointer{};
            p.id = id;
            p.live = true;
            p.position = position;
            return &p;
        }
    }
    return nullptr;
}

PointerEvent UiPointers::EventOf(const Pointer& p, Vector2 delta) const {
    return PointerEvent{p.id, p.position, delta, p.pressPosition, p.hit.Get()};
}

void UiPointers::Hover(UiSystem& ui, Pointer& p, Vector2 delta) {
    p.hit = Ref<UiGraphic>(ui.Raycast(p.position));
    Component* now = UiSystem::FindHandler(p.hit.Get(), PointerKind::Hover);
    // Handlers are compared, not graphics: crossing from a button's label to its background, both
    // resolving to the button, raises nothing.
    if (p.hover.Get() == now) {
        return;
    }
    // Built after p.hit changed, so the exit and the enter both carry the new hit.
    const PointerEvent event = EventOf(p, delta);
    if (PointerHandler* old = HandlerOf(p.hover)) {
        old->OnPointerExit(event);
    }
    p.hover = Ref<Component>(now);
    if (PointerHandler* entered = HandlerOf(p.hover)) {
        entered->OnPointerEnter(event);
    }
}

void UiPointers::Down(UiSystem& ui, Pointer& p) {
    // Refreshes p.hit first, since the press and drag handlers below are searched from it.
    Hover(ui, p, {});
    p.down = true;
    p.dragging = false;
    p.pressPosition = p.position;
    // Press and drag are looked up separately and may differ, such as a button inside a scrolling
    // list: the button gets the press, the list the drag.
    p.press = Ref<Component>(UiSystem::FindHandler(p.hit.Get(), PointerKind::Press));
    p.drag = Ref<Component>(UiSystem::FindHandler(p.hit.Get(), PointerKind::Drag));
    // A press anywhere but on the focused field takes the focus from it.
    if (InputField* focused = ui.Focused(); focused != nullptr && p.press.Get() != focused) {
        ui.SetFocus(nullptr);
    }
    if (PointerHandler* press = HandlerOf(p.press)) {
        press->OnPointerDown(EventOf(p, {}));
    }
}

void UiPointers::Move(UiSystem& ui, Pointer& p, Vector2 position) {
    const Vector2 delta = position - p.position;
    p.position = position;
    Hover(ui, p, delta);
    PointerHandler* drag = HandlerOf(p.drag);
    if (!p.down || drag == nullptr) {
        return;
    }
    // Measured from the press position, not the last frame, so slow movement adds up. Squares are
    // compared: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and starts the drag.
    if (!p.dragging &&
        (p.position - p.pressPosition).SqrMagnitude() >= ui.dragThreshold * ui.dragThreshold) {
        p.dragging = true;
        drag->OnBeginDrag(EventOf(p, delta));
        drag = HandlerOf(p.drag);  // the handler may have gone away in its own event
    }
    // The move that begins the drag also raises OnDrag; a pointer held still raises none.
    if (p.dragging && drag != nullptr && delta != Vector2::Zero()) {
        drag->OnDrag(EventOf(p, delta));
    }
}

// Raises end-drag, up and click in that order, all with the event built at the start. Does nothing
// for a pointer that is not down, so Process can call it for a slot that merely hovered.
void UiPointers::Up(UiSystem& ui, Pointer& p, bool click) {
    if (!p.down) {
        return;
    }
    const PointerEvent event = EventOf(p, {});
    if (p.dragging) {
        if (PointerHandler* drag = HandlerOf(p.drag)) {
            drag->OnEndDrag(event);
        }
    }
    if (PointerHandler* press = HandlerOf(p.press)) {
        press->OnPointerUp(event);
    }
    // A drag handled by the pressed component itself still allows a click; a drag that went to
    // another component cancels it.
    const bool dragTakenElsewhere = p.dragging && p.drag.Get() != p.press.Get();
    if (click && !dragTakenElsewhere && p.press) {
        // Casts again because the end-drag and up handlers may have moved or hidden things since
        // p.hit was stored.
        Component* under = UiSystem::FindHandler(ui.Raycast(p.position), PointerKind::Press);
        PointerHandler* press = HandlerOf(p.press);
        if (press != nullptr && under == p.press.Get()) {
            press->OnPointerClick(event);
        }
    }
    // Hover is left as it is, so a mouse that stays put gets no second enter after the click.
    p.down = false;
    p.dragging = false;
    p.press.Reset();
    p.drag.Reset();
}

// Raises the exit still owed to the hovered handler, then frees the slot for another id.
void UiPointers::Release(Pointer& p) {
    if (PointerHandler* old = HandlerOf(p.hover)) {
        old->OnPointerExit(EventOf(p, {}));
    }
    p = Pointer{};
}

void UiPointers::Process(UiSystem& ui) {
    // Marks cleared here and set below show at the end which live pointers had no input this
    // frame.
    for (Pointer& p : pointers_) {
        p.seen = false;
    }
    const int32_t touches = Input::TouchCount();
    for (int32_t i = 0; i < touches; ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId < 0) {
            continue;
        }
        // A slot is claimed on Began alone. A finger still held after Clear is therefore ignored
        // until it touches down anew.
        Pointer* p = touch.phase == TouchPhase::Began ? Claim(touch.fingerId, touch.position)
                                                      : Find(touch.fingerId);
        if (p == nullptr) {
            continue;
        }
        p->seen = true;
        switch (touch.phase) {
            case TouchPhase::Began:
                if (p->down) {
                    Up(ui, *p, false);  // a touch we never saw end
                }
                p->position = touch.position;
                Down(ui, *p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(ui, *p, touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The last stretch is worked as a move first, so a drag reaches the final position
                // before it ends.
                Move(ui, *p, touch.position);
                Up(ui, *p, touch.phase == TouchPhase::Ended);
                Release(*p);
                break;
        }
    }
    // The mouse: only while no finger is down, as a window's mouse button is touch 0 itself.
    const Vector2 mouse = Input::PointerPosition();
    const bool mouseDown = Input::PointerButtonDown(0);
    const bool mouseUp = Input::PointerButtonUp(0);
    // Once the mouse has a slot this runs in each frame without touches, so hover follows UI that
    // moves under a resting mouse.
    if (touches == 0 && (mouseDown || mouseUp || !mouseKnown_ || mouse != lastMouse_ ||
                         Find(kMousePointerId) != nullptr)) {
        if (Pointer* p = Claim(kMousePointerId, mouse)) {
            p->seen = true;
            Move(ui, *p, mouse);
            // When both button edges fall in one frame, p->down tells their order: held means
            // released then pressed again, not held means pressed then released.
            if (p->down && mouseUp) {
                Up(ui, *p, true);
                if (mouseDown) {
                    Down(ui, *p);
                }
            } else if (!p->down && mouseDown) {
                Down(ui, *p);
                if (mouseUp) {
                    Up(ui, *p, true);  // pressed and let go within the frame
                }
            }
        }
    }
    // The wheel goes to the nearest scroll handler under the mouse, fingers or not.
    const Vector2 wheel = Input::ScrollDelta();
    if (wheel.x != 0.0f || wheel.y != 0.0f) {
        UiGraphic* hit = ui.Raycast(mouse);
        if (auto* handler =
                dynamic_cast<PointerHandler*>(UiSystem::FindHandler(hit, PointerKind::Scroll))) {
            PointerEvent e;
            e.position = mouse;
            e.delta = wheel;
            e.pressPosition = mouse;
            e.hit = hit;
            handler->OnScroll(e);
        }
    }
    mouseKnown_ = true;
    lastMouse_ = mouse;
    // Touches that went without ending (input cleared) come up without a click.
    for (Pointer& p : pointers_) {
        // This also drops the mouse's slot while fingers are down, since the mouse block above did
        // not mark it.
        if (p.live && !p.seen) {
            Up(ui, p, false);
            Release(p);
        }
    }
}

}  // namespace Engine
