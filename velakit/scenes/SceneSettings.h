#pragma once
// A scene's own settings (game engine object). Finding one is how the service hub finds the
// scene's game engine object. Thin for now: what the settings' objects do (start lists, player
// starts, the navigation mesh) arrives with scene changing and the ActionList engine; level
// storage keeps which objects they are.

#include "engine/scene/Component.h"

namespace Engine {
class SceneObject;
}

namespace Vela {

class Cutscene;
class ManagerPackage;
class NavMeshBase;
class SortingMap;

class SceneSettings final : public Engine::Component {
public:
    /// The managers this scene was authored against (checked only in the editor).
    Engine::Ref<ManagerPackage> requiredManagerPackage;
    /// Runs when the scene starts, and when it is loaded from a save.
    Engine::Ref<Cutscene> cutsceneOnStart;
    Engine::Ref<Cutscene> cutsceneOnLoad;
    Engine::Ref<NavMeshBase> navMesh;
    /// The marker the player starts at when no other is asked for.
    Engine::Ref<Engine::SceneObject> defaultPlayerStart;
    Engine::Ref<SortingMap> sortingMap;
    /// The object carrying the scene's tint map.
    Engine::Ref<Engine::SceneObject> tintMap;
    /// The scene sets its own camera perspective (not meant for scenes opened side by side).
    bool overrideCameraPerspective = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// Scene start-up: hands the scene's navigation mesh to the navigation manager.
    void OnInitGameEngine() {}
};

}  // namespace Vela
