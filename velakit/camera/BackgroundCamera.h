#pragma once
// The camera that renders a scene's background image behind the main camera: it draws only the
// settings' background-image layer, in the main camera's viewport rectangle. It registers itself
// with the state handler while enabled.

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
}

namespace Vela {

class BackgroundCamera final : public Engine::Component {
public:
    /// Takes the main camera's viewport rectangle.
    void UpdateRect();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
