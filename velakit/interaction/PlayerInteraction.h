#pragma once
// Resolves taps into hotspot interactions (game engine object). Thin for now: interactions
// arrive with hotspots. Its answers are plain fields so that scenes and tests can set them
// meanwhile.

#include "engine/scene/Component.h"

namespace Vela {

class PlayerInteraction final : public Engine::Component {
public:
    /// True while an interaction is being prepared (gameplay is blocked meanwhile).
    bool inPreInteractionCutscene = false;

    /// Deselects the selected hotspot (at once when `isInstant`).
    void DeselectHotspot(bool isInstant = false);

    // Per-frame work, called by the state handler.
    void UpdateInteractionLabel() {}
    void UpdateInteraction() {}
    void UpdateInventory() {}
};

}  // namespace Vela
