#pragma once
// The base of the components that remember an object's state across scene changes and saves.

#include "velakit/save/ConstantID.h"

namespace Vela {

class Remember : public ConstantID {
public:
    /// Set while the component's state must not be saved; a record saved with it set is not
    /// restored either.
    bool savePrevented = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
};

}  // namespace Vela
