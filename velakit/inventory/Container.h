#pragma once
// A scene object holding its own items. It registers itself with the state handler while
// enabled. Thin for now: its items arrive with containers.

#include "engine/scene/Component.h"

namespace Vela {

class Container final : public Engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
