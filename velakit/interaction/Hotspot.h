#pragma once
// An object the player can interact with. It registers itself with the state handler while
// enabled. Thin for now: interactions, icons and labels arrive with hotspots.

#include "engine/scene/Component.h"

namespace Vela {

class DetectHotspots;

class Hotspot final : public Engine::Component {
public:
    /// False when the hotspot has no interaction for the chosen cursor and hides itself.
    bool UpdateUnhandledVisibility() { return true; }
    void UpdateIcon() {}
    void DrawHotspotIcon(bool inWorldSpace);
    void UpdateProximity(DetectHotspots* detector);
    void SetProximity(bool isInGameplay);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
