#pragma once
// The base of checks with any number of outputs; the subclass picks the ending.

#include "velakit/actions/Action.h"

namespace Vela {

class ActionCheckMultiple : public Action {
public:
    int32_t numSockets = 2;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    int32_t NumSockets() const override { return numSockets; }
};

}  // namespace Vela
