#include "velakit/actions/ActionEnums.h"

namespace Vela {

const char* CategoryName(ActionCategory category) {
    switch (category) {
        case ActionCategory::ActionList:
            return "ActionList";
        case ActionCategory::Camera:
            return "Camera";
        case ActionCategory::Character:
            return "Character";
        case ActionCategory::Container:
            return "Container";
        case ActionCategory::Dialogue:
            return "Dialogue";
        case ActionCategory::Document:
            return "Document";
        case ActionCategory::Engine:
            return "Engine";
        case ActionCategory::Hotspot:
            return "Hotspot";
        case ActionCategory::Input:
            return "Input";
        case ActionCategory::Inventory:
            return "Inventory";
        case ActionCategory::Menu:
            return "Menu";
        case ActionCategory::Moveable:
            return "Moveable";
        case ActionCategory::Object:
            return "Object";
        case ActionCategory::Objective:
            return "Objective";
        case ActionCategory::Player:
            return "Player";
        case ActionCategory::Save:
            return "Save";
        case ActionCategory::Scene:
            return "Scene";
        case ActionCategory::Sound:
            return "Sound";
        case ActionCategory::ThirdParty:
            return "ThirdParty";
        case ActionCategory::Variable:
            return "Variable";
        case ActionCategory::Custom:
            return "Custom";
    }
    return "Custom";
}

}  // namespace Vela
