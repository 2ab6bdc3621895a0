#pragma once
// How components hear the pointer: a component that is a PointerHandler gets the events of the
// pointers that hit its object's graphics (or a child's), for the kinds it handles.
//
// The nearest handler above the graphic hit takes each kind: a button under a scroll area takes
// the press and the click, the scroll area the drag.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace Engine {

class UiGraphic;

/// The mouse pointer's id; touches use their finger ids (0 and up).
inline constexpr int32_t kMousePointerId = -1;

struct PointerEvent {
    int32_t pointerId = kMousePointerId;
    /// Screen pixels, origin bottom-left.
    Vector2 position{};
    /// Movement since the pointer's previous event.
    Vector2 delta{};
    /// Where it went down.
    Vector2 pressPosition{};
    /// The graphic under the pointer, or nullptr.
    UiGraphic* hit = nullptr;
};

enum class PointerKind : uint32_t {
    Press = 1u << 0,   ///< down, up and click
    Hover = 1u << 1,   ///< enter and exit
    Drag = 1u << 2,    ///< begin-drag, drag and end-drag
    Scroll = 1u << 3,  ///< the scroll wheel over it
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    /// Whether it takes events of `kind`. A disabled widget still takes them (and ignores
    /// them), so they do not reach a handler further up.
    virtual bool HandlesPointer(PointerKind kind) const = 0;

    virtual void OnPointerDown(const PointerEvent&) {}
    /// The pointer that went down on it came up (wherever it is now).
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Down and up on it, not taken over by a drag elsewhere.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    /// The pointer moved farther than the drag threshold after going down on it.
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    /// The wheel turned with the mouse over it; `delta` is the wheel's movement (y: away from the
    /// user is positive, in notches).
    virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace Engine
