#pragma once
// The game's languages at run time (persistent engine object). Thin for now: languages arrive
// with speech.

#include "engine/scene/Component.h"

namespace Vela {

class RuntimeLanguages final : public Engine::Component {
public:
    /// Start-up of the persistent engine object.
    void OnInitPersistentEngine() {}
};

}  // namespace Vela
