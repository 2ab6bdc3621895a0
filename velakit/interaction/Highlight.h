#pragma once
// Brightens a hotspot's renderers. It registers itself with the state handler while enabled.
// Thin for now: highlighting arrives with hotspot highlights.

#include "engine/scene/Component.h"

namespace Vela {

class Highlight final : public Engine::Component {
public:
    void _Update() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
