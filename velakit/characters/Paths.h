#pragma once
// A path that a character follows: its nodes and how it is walked. Thin for now: the least that
// a character's saved path text needs; following arrives with the characters.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "velakit/characters/PathType.h"

namespace Vela {

class Paths final : public Engine::Component {
public:
    std::vector<Engine::Vector3> nodes;
    /// Seconds to wait at each node.
    float nodePause = 0;
    /// Whether the path moves the character up and down as well.
    bool affectY = false;
    PathType pathType = PathType::ForwardOnly;
};

}  // namespace Vela
