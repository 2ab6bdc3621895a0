#pragma once
// Opens a scene beside the main one, or closes an open one, and waits until the engine reports
// it done (at most 50 polls).

#include <cstdint>
#include <string>

#include "velakit/actions/Action.h"
#include "velakit/core/SettingsManager.h"

namespace Engine {
class Scene;
}

namespace Vela {

class SubScene;

class ActionSceneAdd : public Action {
public:
    enum class SceneAddRemove : int32_t { Add = 0, Remove = 1 };

    SceneAddRemove sceneAddRemove = SceneAddRemove::Add;
    /// Play the added scene's start cutscene once it has loaded.
    bool runCutsceneOnStart = false;
    /// Also play it when the scene was open already.
    bool runCutsceneIfAlreadyOpen = false;
    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    int32_t sceneNumber = 0;
    int32_t sceneNumberParameterID = -1;
    std::string sceneName;
    int32_t sceneNameParameterID = -1;
    bool awaitingCallback = false;
    int32_t numIterations = 0;

    ActionSceneAdd() = default;
    ActionSceneAdd(const ActionSceneAdd& other);
    ActionSceneAdd& operator=(const ActionSceneAdd&) = delete;
    ~ActionSceneAdd() override;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Scene; }
    std::string_view Title() const override { return "Add or remove"; }
    std::string_view Description() const override {
        return "Adds or removes a scene without affecting any other open scenes.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Reset(ActionList* list) override;

    /// Runs the sub-scene's start cutscene (scene list or asset, as its settings say).
    static void PlayStartCutscene(const SubScene& subScene);

private:
    static constexpr int32_t kMaxIterations = 50;

    void StartObserving();
    void StopObserving();
    void OnSceneLoaded(Engine::Scene& scene);
    void OnSceneUnloaded(Engine::Scene& scene);

    int32_t runtimeSceneNumber_ = 0;
    std::string runtimeSceneName_;
    int32_t sceneIndex_ = -1;
    int loadedToken_ = 0;
    int unloadedToken_ = 0;
};

}  // namespace Vela
