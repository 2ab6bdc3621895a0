/*
 * Counts collider overlaps per hotspot from the trigger callbacks and turns them, on demand, into
 * a list of hotspots and a choice from it. Each query rebuilds detected_ from inside_, testing
 * again which hotspots are on. Choosing and cycling both use that rebuilt list and share
 * cycleIndex_.
 */
#include "velakit/interaction/DetectHotspots.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/interaction/Hotspot.h"

namespace Vela {

void DetectHotspots::OnTriggerEnter(Engine::Collider& other) {
    Hotspot* hotspot = other.Owner().GetComponent<Hotspot>();
    if (hotspot == nullptr) {
        return;
    }
    for (Entry& entry : inside_) {
        if (entry.hotspot.Get() == hotspot) {
            // A hotspot has one entry however many of its colliders overlap: two entering give a
            // count of 2, and it stays until both have left.
            ++entry.colliders;
            return;
        }
    }
    inside_.push_back({hotspot, 1});
}

void DetectHotspots::OnTriggerExit(Engine::Collider& other) {
    const Hotspot* hotspot = other.Owner().GetComponent<Hotspot>();
    for (auto it = inside_.begin(); it != inside_.end(); ++it) {
        // The count drops only on a match, because && stops earlier otherwise. Erasing invalidates
        // the iterator, so the loop must end here.
        if (it->hotspot.Get() == hotspot && --it->colliders <= 0) {
            inside_.erase(it);
            return;
        }
    }
}

void DetectHotspots::OnDisable() {
    inside_.clear();
    detected_.clear();
}

bool DetectHotspots::IsHotspotInTrigger(const Hotspot* hotspot) const {
    // An entry whose hotspot is gone also yields null, so a null argument would match it without
    // this test.
    return hotspot != nullptr &&
           std::any_of(inside_.begin(), inside_.end(),
                       [hotspot](const Entry& entry) { return entry.hotspot.Get() == hotspot; });
}

void DetectHotspots::RemoveHotspot(const Hotspot* hotspot) {
    std::erase_if(inside_,
                  [hotspot](const Entry& entry) { return entry.hotspot.Get() == hotspot; });
}

const std::vector<Hotspot*>& DetectHotspots::DetectedHotspots() {
    detected_.clear();
    // Must run before the loop below, which dereferences each hotspot unchecked.
    std::erase_if(inside_, [](const Entry& entry) { return entry.hotspot.Get() == nullptr; });
    for (const Entry& entry : inside_) {
        Hotspot* hotspot = entry.hotspot.Get();
        if (hotspot->Enabled() && hotspot->IsOn()) {
            detected_.push_back(hotspot);
        }
    }
    // Asking listeners costs a copy of the list, so only when someone listens.
    if (EventManager::OnModifyHotspotDetectorCollection.HasListeners()) {
        if (EventManager* events = KickStarter::eventManager()) {
            detected_ = events->Call_OnModifyHotspotDetectorCollection(this, detected_);
            // GetSelected dereferences what the list holds, so nulls added by listeners are
            // dropped.
            std::erase(detected_, nullptr);
        }
    }
    return detected_;
}

Hotspot* DetectHotspots::GetSelected() {
    const std::vector<Hotspot*>& hotspots = DetectedHotspots();
    if (hotspots.empty()) {
        return nullptr;
    }
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings != nullptr && settings->hotspotsInVicinity == HotspotsInVicinity::CycleMultiple) {
        // The list may have shrunk since the last step: index 4 with three hotspots becomes 2.
        cycleIndex_ = std::clamp(cycleIndex_, 0, static_cast<int32_t>(hotspots.size()) - 1);
        return hotspots[static_cast<size_t>(cycleIndex_)];
    }
    const Engine::Vector3 here = Owner().transform.Position();
    Hotspot* nearest = nullptr;
    float best = 0;
    for (Hotspot* hotspot : hotspots) {
        const float d = (hotspot->GetFacingPosition() - here).SqrMagnitude();
        if (nearest == nullptr || d < best) {
            nearest = hotspot;
            best = d;
        }
    }
    return nearest;
}

void DetectHotspots::CycleHotspots(bool forward) {
    const auto count = static_cast<int32_t>(DetectedHotspots().size());
    if (count == 0) {
        cycleIndex_ = 0;
        return;
    }
    // The remainder keeps its sign in C++, hence the added count: stepping back from 0 of 3 gives
    // (-1 + 3) % 3 = 2.
    cycleIndex_ = ((cycleIndex_ + (forward ? 1 : -1)) % count + count) % count;
}

}  // namespace Vela
