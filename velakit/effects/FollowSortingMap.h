#pragma once
// Makes an object follow a sorting map's order and scale. It registers itself with the state
// handler while enabled. Thin for now.

#include "engine/scene/Component.h"

namespace Vela {

class FollowSortingMap final : public Engine::Component {
public:
    void UpdateSortingMap() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
