#pragma once
// The scene manager: authored scene-wide defaults. Its settings arrive with the scene tools.

#include "engine/core/Object.h"

namespace Vela {

class SceneManager final : public Engine::Object {
public:
    void VisitFields(Engine::FieldVisitor& visitor) override;
};

}  // namespace Vela
