#pragma once
// The pointers over the UI, one by one: each touch by its finger id, and the mouse while no
// finger is down. For each it keeps what lies under it, what it went down on and what it drags,
// and raises the handlers' events as it moves:
//
// - down: enter (when what is under it changed), then down on the nearest press handler;
// - move: exit and enter as it crosses graphics; beyond the drag threshold from where it went
//   down, begin-drag on the nearest drag handler, then drag on every move;
// - up: end-drag, up on what it went down on, and a click when it comes up over that same
//   handler and no other handler took the drag; then exit for a finger.
// A touch that begins and ends between two frames, or a mouse button pressed and let go in one
// frame, still goes down and comes up, so a quick tap always clicks. A canceled touch comes up
// without a click.

#include <array>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/input/InputState.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class Component;
class UiGraphic;
class UiSystem;

class UiPointers {
public:
    /// Works the current frame's touches and mouse.
    void Process(UiSystem& ui);
    /// Forgets every pointer without raising anything.
    void Clear();
    bool IsOver(int32_t pointerId) const;

private:
    struct Pointer {
        int32_t id = 0;
        bool live = false;
        bool seen = false;
        bool down = false;
        bool dragging = false;
        Vector2 position{};
        Vector2 pressPosition{};
        Ref<UiGraphic> hit;
        Ref<Component> hover;
        Ref<Component> press;
        Ref<Component> drag;
    };

    Pointer* Find(int32_t id);
    Pointer* Claim(int32_t id, Vector2 position);
    void Down(UiSystem& ui, Pointer& p);
    void Move(UiSystem& ui, Pointer& p, Vector2 position);
    void Up(UiSystem& ui, Pointer& p, bool click);
    void Release(Pointer& p);
    /// Updates what is under the pointer, raising exit and enter.
    void Hover(UiSystem& ui, Pointer& p, Vector2 delta);
    PointerEvent EventOf(const Pointer& p, Vector2 delta) const;

    std::array<Pointer, InputState::kMaxTouches + 1> pointers_{};
    Vector2 lastMouse_{};
    bool mouseKnown_ = false;
};

}  // namespace Engine
