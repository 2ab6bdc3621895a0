#pragma once
// The documents the player holds (persistent engine object). Thin for now: documents arrive
// with the journal.

#include "engine/scene/Component.h"

namespace Vela {

class RuntimeDocuments final : public Engine::Component {
public:
    /// Start-up of the persistent engine object.
    void OnInitPersistentEngine() {}
    /// Empties the collection.
    void ClearCollection() {}
};

}  // namespace Vela
