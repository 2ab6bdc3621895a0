#pragma once
// Path finding for the scene's characters (game engine object). A scene without a navigation
// mesh has open ground: the path to a point is the point itself. Path finding over a mesh
// arrives with the characters; until then a scene with a mesh finds no path.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Vela {

class NavigationManager final : public Engine::Component {
public:
    /// Fills `path` with the points to walk from `from` to `to` (not including `from`); false,
    /// with `path` empty, when no path can be found.
    bool FindPath(const Engine::Vector3& from, const Engine::Vector3& to,
                  std::vector<Engine::Vector3>& path) const;
};

}  // namespace Vela
