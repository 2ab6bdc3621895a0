#pragma once
// The value types of the framework's input model.

#include <cstdint>

namespace Vela {

/// The frame's click state; recomputed every frame.
enum class MouseState : int32_t {
    Normal = 0,
    SingleClick = 1,
    RightClick = 2,
    DoubleClick = 3,
    HeldDown = 4,
    LetGo = 5,
};

/// What a held pointer is dragging.
enum class DragState : int32_t {
    None = 0,
    Player = 1,
    Inventory = 2,
    PreInventory = 3,
    Menu = 4,
    ScreenArrows = 5,
    Moveable = 6,
    _Camera = 7,
};

/// Overrides the cursor lock during gameplay.
enum class ForceGameplayCursor : int32_t { None = 0, KeepLocked = 1, KeepUnlocked = 2 };

/// The kind of the one simulated input.
enum class SimulateInputType : int32_t { Button = 0, Axis = 1 };

constexpr const char* MouseStateName(MouseState state) {
    switch (state) {
        case MouseState::Normal:
            return "Normal";
        case MouseState::SingleClick:
            return "SingleClick";
        case MouseState::RightClick:
            return "RightClick";
        case MouseState::DoubleClick:
            return "DoubleClick";
        case MouseState::HeldDown:
            return "HeldDown";
        case MouseState::LetGo:
            return "LetGo";
    }
    return "?";
}

constexpr const char* DragStateName(DragState state) {
    switch (state) {
        case DragState::None:
            return "None";
        case DragState::Player:
            return "Player";
        case DragState::Inventory:
            return "Inventory";
        case DragState::PreInventory:
            return "PreInventory";
        case DragState::Menu:
            return "Menu";
        case DragState::ScreenArrows:
            return "ScreenArrows";
        case DragState::Moveable:
            return "Moveable";
        case DragState::_Camera:
            return "_Camera";
    }
    return "?";
}

}  // namespace Vela
