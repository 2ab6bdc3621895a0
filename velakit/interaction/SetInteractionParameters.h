#pragma once
// Feeds authored values into the parameters of one hotspot interaction's list each time that
// interaction is chosen, before it runs.

#include <cstdint>

#include "velakit/actions/SetParametersBase.h"
#include "velakit/core/Event.h"
#include "velakit/interaction/Hotspot.h"

namespace Vela {

class SetInteractionParameters final : public SetParametersBase {
public:
    Engine::Ref<Hotspot> hotspot;
    InteractionType interactionType = InteractionType::Use;
    /// Index into the use or inventory buttons (unused for the look button).
    int32_t buttonIndex = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// The button this component feeds, or none.
    Button* GetButton() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInteract(Hotspot* interacted, Button* button);

    EventSubscription interact_;
};

}  // namespace Vela
