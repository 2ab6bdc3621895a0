#pragma once
// Remembers whether an object is shown, its fade and its colour. Thin for now: it saves and
// restores the fields every record starts with; the renderers' and sprite faders' own state fill
// the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberVisibility final : public RememberRecord<VisibilityData, RememberOnOff> {
public:
    /// Also show or hide the children's renderers.
    bool affectChildren = false;
    /// Keep the sprite's colour instead of its fade.
    bool saveColour = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
};

}  // namespace Vela
