#pragma once
// The variables manager: the authored global variables. Its content arrives with the
// variables.

#include "engine/core/Object.h"

namespace Vela {

class VariablesManager final : public Engine::Object {
public:
    void VisitFields(Engine::FieldVisitor& visitor) override;
};

}  // namespace Vela
