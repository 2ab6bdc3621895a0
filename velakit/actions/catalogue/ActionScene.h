#pragma once
// Switches the main scene, or only preloads it. A list in a scene ends with the switch.

#include <cstdint>
#include <string>

#include "velakit/actions/Action.h"
#include "velakit/core/SettingsManager.h"

namespace Vela {

class ActionScene : public Action {
public:
    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    int32_t sceneNumber = 0;
    int32_t sceneNumberParameterID = -1;
    std::string sceneName;
    int32_t sceneNameParameterID = -1;
    /// Keep the old scene's last frame on screen while the next one comes in.
    bool assignScreenOverlay = false;
    bool onlyPreload = false;
    /// Carry the player's offset from the marker into the next scene.
    bool relativePosition = false;
    Engine::Ref<Engine::SceneObject> relativeMarker;
    int32_t relativeMarkerID = 0;
    int32_t relativeMarkerParameterID = -1;
    bool forceReload = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Scene; }
    std::string_view Title() const override { return "Switch"; }
    std::string_view Description() const override {
        return "Moves the Player to a new scene. The scene must be listed in the build's scene "
               "list.";
    }
    int32_t NumSockets() const override { return onlyPreload || isAssetFile ? 1 : 0; }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    int32_t GetNextOutputIndex() override { return NumSockets() > 0 ? 0 : -1; }

    /// The build index a scene field names: by name through the scene changer (-1 when unknown),
    /// else the number.
    static int32_t ResolveSceneIndex(ChooseSceneBy chooseSceneBy, int32_t sceneNumber,
                                     const std::string& sceneName);
    /// Preloads the scene when asynchronous loading is on; otherwise warns why it cannot
    /// (naming the loading scene when `mentionLoadingScreen` and loading scenes are on).
    static void Preload(const Action& action, int32_t sceneIndex, bool mentionLoadingScreen);

private:
    int32_t runtimeSceneNumber_ = 0;
    std::string runtimeSceneName_;
    Engine::Ref<Engine::SceneObject> runtimeMarker_;
};

}  // namespace Vela
