#pragma once
// The menu manager: the authored menu definitions, in order. PlayerMenus plays copies of them,
// so nothing at run time changes this asset.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "velakit/menus/Menu.h"

namespace Vela {

class MenuManager final : public Engine::Object {
public:
    std::vector<std::unique_ptr<Menu>> menus;
    /// Texture path drawn full-screen behind pause menus (empty: none).
    std::string pauseTexture;
    bool keyboardControlWhenPaused = true;
    bool keyboardControlWhenDialogOptions = true;
    std::string horizontalInputAxis = "Horizontal";
    std::string verticalInputAxis = "Vertical";

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// The first definition titled `title`, or none.
    const Menu* GetMenuWithName(std::string_view title) const;
};

}  // namespace Vela
