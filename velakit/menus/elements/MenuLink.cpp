/*
 * Ties a scene component to a menu element found by name. OnStart looks up the menu and the
 * element once and keeps references to both; IsVisible and Interact work from these until
 * OnDestroy drops them.
 */
#include "velakit/menus/elements/MenuLink.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/MenuElement.h"
#include "velakit/menus/PlayerMenus.h"

namespace Vela {

void MenuLink::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("menuName", menuName);
    v.Field("elementName", elementName);
    v.Field("slot", slot);
    v.Field("setTextLabels", setTextLabels);
}

void MenuLink::OnStart() {
    // A link with either name left blank stays unlinked without a warning: IsVisible then gives
    // false and Interact does nothing.
    if (menuName.empty() || elementName.empty()) {
        return;
    }
    menu_ = PlayerMenus::GetMenuWithName(menuName);
    element_ = PlayerMenus::GetElementWithName(menuName, elementName);
    if (!element_) {
        VelaDebug::LogWarning("Cannot find Menu Element with name: " + elementName +
                              " on Menu: " + menuName);
    }
}

void MenuLink::OnPhysicsStep() {
    // The 3D text renderer arrives with the scene effects; until then there is nothing to set.
}

bool MenuLink::IsVisible() const {
    const MenuElement* element = element_.Get();
    const Menu* menu = menu_.Get();
    return element != nullptr && menu != nullptr && menu->IsVisible() && element->IsVisible();
}

void MenuLink::Interact() {
    MenuElement* element = element_.Get();
    // Silent, since OnStart has already warned about a name it could not find.
    if (element == nullptr) {
        return;
    }
    if (!element->isClickable) {
        VelaDebug::Log("Cannot click on " + elementName);
        return;
    }
    // The click goes through PlayerMenus instead of straight to the element's ProcessClick, with
    // the menu given by name and the slot as set on this link.
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->SimulateClick(menuName, element, slot);
    }
}

void MenuLink::OnDestroy() {
    menu_ = nullptr;
    element_ = nullptr;
}

}  // namespace Vela
