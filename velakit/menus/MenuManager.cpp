/*
 * Hands the menu asset's fields to the engine's field visitor, base class fields first, and looks
 * definitions up by exact, case-sensitive title. Empty list entries are passed over, and a
 * returned pointer still belongs to the list.
 */
#include "velakit/menus/MenuManager.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void MenuManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    v.Field("menus", menus);
    v.Field("pauseTexture", pauseTexture);
    v.Field("keyboardControlWhenPaused", keyboardControlWhenPaused);
    v.Field("keyboardControlWhenDialogOptions", keyboardControlWhenDialogOptions);
    v.Field("horizontalInputAxis", horizontalInputAxis);
    v.Field("verticalInputAxis", verticalInputAxis);
}

const Menu* MenuManager::GetMenuWithName(std::string_view title) const {
    for (const auto& menu : menus) {
        if (menu != nullptr && menu->title == title) {
            return menu.get();
        }
    }
    return nullptr;
}

}  // namespace Vela
