#pragma once
// The scene's hook for game-specific menu code (game engine object): clicks of elements whose
// click type is a custom script, and every menu's turn-on.

#include <cstdint>

#include "engine/scene/Component.h"
#include "velakit/input/InputEnums.h"

namespace Vela {

class Menu;
class MenuElement;

class MenuSystem final : public Engine::Component {
public:
    /// A click on a button or inventory box set to a custom script; the game handles it.
    void OnElementClick(Menu& menu, MenuElement& element, int32_t slot, MouseState buttonPressed);
    /// Every time a menu turns on. The "Pause" menu shows its "SaveButton" exactly while saving
    /// is allowed.
    void OnMenuEnable(Menu& menu);
};

}  // namespace Vela
