#pragma once
// The global variables at run time (persistent engine object). Thin for now: variables arrive
// with their own subsystem.

#include "engine/scene/Component.h"

namespace Vela {

class RuntimeVariables final : public Engine::Component {
public:
    /// Copies the authored global variables into the live list.
    void TransferFromManager() {}
    /// Start-up of the persistent engine object.
    void OnInitPersistentEngine() {}
};

}  // namespace Vela
