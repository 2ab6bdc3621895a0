#pragma once
// The menu manager: the authored menu definitions. Its content arrives with the menu system.

#include "engine/core/Object.h"

namespace Vela {

class MenuManager final : public Engine::Object {
public:
    void VisitFields(Engine::FieldVisitor& visitor) override;
};

}  // namespace Vela
