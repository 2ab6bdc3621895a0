#pragma once
// Remembers an animator's controller, parameters, layer weights and states. Thin for now: it saves
// and restores the fields every record starts with; the animators fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberAnimator final : public RememberRecord<AnimatorData> {
public:
    /// Keep which controller drives it.
    bool saveController = false;
    /// Apply the authored parameter values on creation.
    bool setDefaultParameterValues = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
};

}  // namespace Vela
