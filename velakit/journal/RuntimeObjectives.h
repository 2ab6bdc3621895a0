#pragma once
// The objectives and their states (persistent engine object). Thin for now: objectives arrive
// with the journal.

#include "engine/scene/Component.h"

namespace Vela {

class RuntimeObjectives final : public Engine::Component {
public:
    /// Start-up of the persistent engine object.
    void OnInitPersistentEngine() {}
    /// Clears the objectives that belong to one player only.
    void ClearUniqueToPlayer() {}
};

}  // namespace Vela
