#pragma once
// The scene's local variables (game engine object). Thin for now: variables arrive with their
// own subsystem.

#include "engine/scene/Component.h"

namespace Vela {

class LocalVariables final : public Engine::Component {
public:
    /// Scene start-up.
    void OnInitGameEngine() {}
};

}  // namespace Vela
