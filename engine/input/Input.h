#pragma once
// Static access to the current input service, for everything above the engine's runtime.
//
// The runtime installs its service with SetService; with none installed every read gives
// nothing pressed, no touches and a pointer at (0, 0). Positions are screen pixels with the
// origin at the bottom-left corner.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/input/InputService.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Input {
public:
    /// Installs the service the reads below go to (not owned; nullptr removes it).
    static void SetService(InputService* service);
    static InputService* Service();

    static int32_t TouchCount();
    static Touch GetTouch(int32_t index);
    static Vector2 PointerPosition();
    static bool PointerButton(int32_t button);
    static bool PointerButtonDown(int32_t button);
    static bool PointerButtonUp(int32_t button);
    static Vector2 ScrollDelta();
    static bool Button(std::string_view name);
    static bool ButtonDown(std::string_view name);
    static bool ButtonUp(std::string_view name);
    static float Axis(std::string_view name);
    static float AxisRaw(std::string_view name);
    static bool KnowsButton(std::string_view name);
    static bool KnowsAxis(std::string_view name);
    static bool AnyKey();
    static bool QuitRequested();
    /// Typed text and editing keys of this frame (none without a service).
    static std::span<const TextEvent> TextEvents();
    static std::string_view TextOf(const TextEvent& event);
    static void SetTextInputActive(bool active);
};

}  // namespace Engine
