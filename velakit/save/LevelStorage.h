#pragma once
// Keeps each visited scene's state between scene changes (persistent engine object). Thin for
// now: scene records arrive with level storage.

#include "engine/scene/Component.h"

namespace Vela {

class LevelStorage final : public Engine::Component {
public:
    /// Start-up of the persistent engine object.
    void OnInitPersistentEngine() {}
    /// Forgets every stored scene.
    void ClearAllLevelData() {}
};

}  // namespace Vela
