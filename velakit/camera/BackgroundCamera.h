#pragma once
// The camera that renders a scene's background image behind the main camera. It registers itself
// with the state handler while enabled. Thin for now.

#include "engine/scene/Component.h"

namespace Vela {

class BackgroundCamera final : public Engine::Component {
public:
    /// Takes the main camera's viewport rectangle.
    void UpdateRect() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
