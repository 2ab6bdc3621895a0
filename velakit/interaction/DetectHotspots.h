#pragma once
// The player's hotspot detector: a trigger volume carried by the player (put it with its trigger
// collider on a child object of the player) that keeps the hotspots whose colliders it overlaps.
// When hotspots are found by the player's vicinity, the one it offers is the nearest, or, when
// several are cycled through, the one the player cycled to.

#include <cstdint>
#include <vector>

#include "engine/physics/ContactListener.h"
#include "engine/scene/Component.h"

namespace Vela {

class Hotspot;

class DetectHotspots final : public Engine::Component, public Engine::ContactListener {
public:
    /// The hotspot to offer now: on, inside the volume, and chosen by the settings' vicinity mode.
    Hotspot* GetSelected();
    /// True when the hotspot's collider overlaps the volume.
    bool IsHotspotInTrigger(const Hotspot* hotspot) const;
    /// Forgets a hotspot (one that was turned off leaves the volume at once).
    void RemoveHotspot(const Hotspot* hotspot);
    /// Steps the offered hotspot to the next (or previous) one in the volume.
    void CycleHotspots(bool forward);
    /// The hotspots in the volume that are on, after listeners of the detector event had their
    /// say, in the order they entered.
    const std::vector<Hotspot*>& DetectedHotspots();

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    void OnDisable() override;

private:
    struct Entry {
        Engine::Ref<Hotspot> hotspot;
        int32_t colliders = 0;  // a hotspot may overlap with more than one of its colliders
    };
    std::vector<Entry> inside_;
    std::vector<Hotspot*> detected_;
    int32_t cycleIndex_ = 0;
};

}  // namespace Vela
