#pragma once
// The player's options and profiles (persistent engine object). Thin for now: options and
// profiles arrive with their own subsystem.

#include "engine/scene/Component.h"

namespace Vela {

class Options final : public Engine::Component {
public:
    /// Start-up of the persistent engine object.
    void OnInitPersistentEngine() {}
};

}  // namespace Vela
