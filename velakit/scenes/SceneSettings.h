#pragma once
// A scene's own settings (game engine object). Finding one is how the service hub finds the
// scene's game engine object. They name the scene's lists for its start, for arriving by loading
// a save and for a change of variable, each as a scene list or an asset as `actionListSource`
// says; level storage keeps which objects they are.

#include "engine/scene/Component.h"
#include "velakit/actions/ActionEnums.h"

namespace Engine {
class SceneObject;
}

namespace Vela {

class ActionListAsset;
class Cutscene;
class ManagerPackage;
class NavMeshBase;
class SortingMap;

class SceneSettings final : public Engine::Component {
public:
    /// The managers this scene was authored against (checked only in the editor).
    Engine::Ref<ManagerPackage> requiredManagerPackage;
    /// Whether the lists below are scene lists or assets.
    ActionListSource actionListSource = ActionListSource::InScene;
    /// Runs when the scene starts, and when it is loaded from a save.
    Engine::Ref<Cutscene> cutsceneOnStart;
    Engine::Ref<Cutscene> cutsceneOnLoad;
    /// Runs at the next return to gameplay after a variable action changed a variable.
    Engine::Ref<Cutscene> cutsceneOnVarChange;
    Engine::Ref<ActionListAsset> actionListAssetOnStart;
    Engine::Ref<ActionListAsset> actionListAssetOnLoad;
    Engine::Ref<ActionListAsset> actionListAssetOnVarChange;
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

    /// The scene's start logic: places the player, runs the global on-start list (once per
    /// start-up), raises OnStartScene and runs the on-start list.
    void RunStartLogic();
    /// Arrival by loading a save: runs the on-load list instead of the start logic.
    void RunLoadLogic();
    /// Runs the on-variable-change list.
    void PlayVarChangeCutscene();

private:
    void PlayList(Cutscene* inScene, ActionListAsset* asset) const;
    void AssignPlayerStart() const;
};

}  // namespace Vela
