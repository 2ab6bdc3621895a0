#pragma once
// Brightens a hotspot's renderers. It registers itself with the state handler while enabled.
// The fading and the brightening of renderers arrive with hotspot highlights; what is lit is
// already tracked, so hotspots can light and dim it.

#include "engine/scene/Component.h"

namespace Vela {

class Highlight final : public Engine::Component {
public:
    /// Lit while its hotspot is selected.
    bool highlightWhenSelected = true;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    void _Update() {}
    void HighlightOn() { isLit_ = true; }
    void HighlightOff() { isLit_ = false; }
    void HighlightOffInstant() { isLit_ = false; }
    bool IsLit() const { return isLit_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isLit_ = false;
};

}  // namespace Vela
