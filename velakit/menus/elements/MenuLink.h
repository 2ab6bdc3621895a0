#pragma once
// A scene object that stands for a menu element (a world-space sign that acts as a button):
// it shows the element's label on its 3D text and clicks the element when interacted with.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace Vela {

class Menu;
class MenuElement;

class MenuLink : public Engine::Component {
public:
    std::string menuName;
    std::string elementName;
    int32_t slot = 0;
    bool setTextLabels = false;

    /// The linked element exists, its menu is visible and it is visible.
    bool IsVisible() const;
    /// Clicks the element as the player would, when it takes clicks; an element that does not
    /// is left alone, with the message "Cannot click on " + element name.
    void Interact();
    MenuElement* Element() const { return element_.Get(); }

    void VisitFields(Engine::FieldVisitor& visitor) override;

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    Engine::Ref<Menu> menu_;
    Engine::Ref<MenuElement> element_;
};

}  // namespace Vela
