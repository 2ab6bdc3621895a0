/*
 * Game-specific reactions to menu events. Clicks are ignored here, while turning on the menu
 * titled "Pause" asks PlayerMenus whether saving is locked, without logging a reason, and
 * recalculates the layout after changing its button.
 */
#include "velakit/menus/MenuSystem.h"

#include "velakit/core/KickStarter.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/PlayerMenus.h"

namespace Vela {

void MenuSystem::OnElementClick(Menu& /*menu*/, MenuElement& /*element*/, int32_t /*slot*/,
                                MouseState /*buttonPressed*/) {}

void MenuSystem::OnMenuEnable(Menu& menu) {
    if (menu.title != "Pause") {
        return;
    }
    MenuElement* saveButton = menu.GetElementWithName("SaveButton");
    const PlayerMenus* menus = KickStarter::playerMenus();
    if (saveButton == nullptr || menus == nullptr) {
        return;
    }
    saveButton->SetVisible(!menus->IsSavingLocked(nullptr, false));
    menu.Recalculate();
}

}  // namespace Vela
