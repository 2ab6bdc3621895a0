#pragma once
// A background layer that scrolls with the camera. It registers itself with the state handler
// while enabled. Thin for now.

#include "engine/scene/Component.h"

namespace Vela {

class Parallax2D final : public Engine::Component {
public:
    void UpdateOffset() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
