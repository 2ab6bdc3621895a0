#pragma once
// On-screen arrows that take directional input. It registers itself with the state handler
// while enabled. Thin for now.

#include "engine/scene/Component.h"

namespace Vela {

class ArrowPrompt final : public Engine::Component {
public:
    void DrawArrows() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
