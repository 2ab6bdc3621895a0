#pragma once
// The player character. Characters are not specified further: this is what the service hub and
// the state handler need of a player.

#include <cstdint>

#include "velakit/characters/Char.h"

namespace Vela {

class DetectHotspots;

class Player : public Char {
public:
    /// Authored -1 for a player placed in a scene; spawned players carry 0 or more. At run time a
    /// scene's own player gets -2 minus the scene's build index.
    int32_t ID = -1;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    bool IsPlayer() const override { return true; }
    /// True for a player authored into a scene rather than spawned from a template.
    bool IsLocalPlayer() const { return ID < 0; }
    /// The component that finds hotspots near the player (on it or a child), or none.
    DetectHotspots* HotspotDetector() const;
};

}  // namespace Vela
