#pragma once
// Sorting order and scale by position in a 2D scene. It registers itself with the state handler
// while enabled. Thin for now.

#include "engine/scene/Component.h"

namespace Vela {

class SortingMap final : public Engine::Component {
public:
    void UpdateSimilarFollowers() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
