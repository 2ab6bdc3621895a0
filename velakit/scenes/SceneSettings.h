#pragma once
// A scene's own settings (game engine object). Finding one is how the service hub finds the
// scene's game engine object. Thin for now: start lists, player starts and the navigation mesh
// arrive with scene changing and the ActionList engine.

#include "engine/scene/Component.h"

namespace Vela {

class ManagerPackage;

class SceneSettings final : public Engine::Component {
public:
    /// The managers this scene was authored against (checked only in the editor).
    Engine::Ref<ManagerPackage> requiredManagerPackage;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// Scene start-up: hands the scene's navigation mesh to the navigation manager.
    void OnInitGameEngine() {}
};

}  // namespace Vela
