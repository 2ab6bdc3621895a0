#pragma once
// Shows an object only to some cameras. It registers itself with the state handler while
// enabled. Thin for now.

#include "engine/scene/Component.h"

namespace Vela {

class LimitVisibility final : public Engine::Component {
public:
    void _Update() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
