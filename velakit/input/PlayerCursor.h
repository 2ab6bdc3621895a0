#pragma once
// The cursor in the scene (game engine object). Thin for now: the cursor arrives later.

#include "engine/scene/Component.h"

namespace Vela {

class PlayerCursor final : public Engine::Component {
public:
    void UpdateCursor() {}
    void DrawCursor() {}
};

}  // namespace Vela
