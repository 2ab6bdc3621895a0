#pragma once
// Speech and dialogue in the scene (game engine object). Thin for now: speech lines and
// subtitles arrive with the dialogue subsystem.

#include "engine/scene/Component.h"

namespace Vela {

class Dialog final : public Engine::Component {
public:
    void _Update() {}
    void _LateUpdate() {}
};

}  // namespace Vela
