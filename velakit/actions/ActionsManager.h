#pragma once
// The actions manager: the authored catalogue of action kinds. Its settings arrive with the
// ActionList engine.

#include "engine/core/Object.h"

namespace Vela {

class ActionsManager final : public Engine::Object {
public:
    void VisitFields(Engine::FieldVisitor& visitor) override;
};

}  // namespace Vela
