/*
 * Adds or removes a scene and waits for the engine's own loaded or unloaded report. Run resolves
 * the index, registers a listener and then asks the scene changer; the listener clears
 * awaitingCallback, and the next Run sees that and finishes. AssignValues must have filled the
 * runtime scene fields before Run. The listener tokens belong to the action and are released on
 * completion, refusal, reset and destruction.
 */
#include "velakit/actions/catalogue/ActionSceneAdd.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/actions/catalogue/ActionScene.h"
#include "velakit/core/KickStarter.h"
#include "velakit/scenes/SceneChanger.h"
#include "velakit/scenes/SceneSettings.h"
#include "velakit/scenes/SubScene.h"

namespace Vela {

// Copies the configuration only. The listener tokens stay at 0 in the copy, because with copied
// tokens its destructor would remove the listeners of the original. The runtime scene values are
// left at their defaults until AssignValues fills them.
ActionSceneAdd::ActionSceneAdd(const ActionSceneAdd& other)
    : Action(other),
      sceneAddRemove(other.sceneAddRemove),
      runCutsceneOnStart(other.runCutsceneOnStart),
      runCutsceneIfAlreadyOpen(other.runCutsceneIfAlreadyOpen),
      chooseSceneBy(other.chooseSceneBy),
      sceneNumber(other.sceneNumber),
      sceneNumberParameterID(other.sceneNumberParameterID),
      sceneName(other.sceneName),
      sceneNameParameterID(other.sceneNameParameterID) {}

// The listeners capture this, so they must be gone before the object is.
ActionSceneAdd::~ActionSceneAdd() {
    StopObserving();
}

void ActionSceneAdd::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("sceneAddRemove", sceneAddRemove);
    v.Field("runCutsceneOnStart", runCutsceneOnStart);
    v.Field("runCutsceneIfAlreadyOpen", runCutsceneIfAlreadyOpen);
    v.Field("chooseSceneBy", chooseSceneBy);
    v.Field("sceneNumber", sceneNumber);
    v.Field("sceneNumberParameterID", sceneNumberParameterID);
    v.Field("sceneName", sceneName);
    v.Field("sceneNameParameterID", sceneNameParameterID);
}

void ActionSceneAdd::AssignValues(ParameterList* parameters) {
    runtimeSceneNumber_ = AssignInteger(parameters, sceneNumberParameterID, sceneNumber);
    runtimeSceneName_ = AssignString(parameters, sceneNameParameterID, sceneName);
}

float ActionSceneAdd::Run() {
    SceneChanger* changer = KickStarter::sceneChanger();
    if (!isRunning) {
        // The poll counter and the flag are cleared here, so a repeated run gets its full number
        // of polls.
        numIterations = 0;
        awaitingCallback = false;
        if (changer == nullptr) {
            return 0;
        }
        const SceneSettings* settings = KickStarter::sceneSettings();
        // This only logs; the scene is still added or removed.
        if (settings != nullptr && settings->overrideCameraPerspective) {
            LogError(
                "The current scene overrides the default camera perspective - this feature "
                "should not be used in conjunction with multiple-open scenes.");
        }
        // The index is stored before observing starts, because both callbacks compare incoming
        // scenes with it.
        sceneIndex_ =
            ActionScene::ResolveSceneIndex(chooseSceneBy, runtimeSceneNumber_, runtimeSceneName_);
        if (sceneIndex_ < 0) {
            return 0;
        }
        // Observed before asking: a load that completes at once reports before the call returns.
        awaitingCallback = true;
        StartObserving();
        bool started = false;
        if (sceneAddRemove == SceneAddRemove::Remove) {
            started = changer->RemoveScene(sceneIndex_);
        } else {
            started = changer->AddSubScene(sceneIndex_);
            // When the addition is refused, the cutscene can still play, but only if both switches
            // are on and the scene is found among the open sub-scenes. The action then ends
            // without waiting.
            if (!started && runCutsceneIfAlreadyOpen && runCutsceneOnStart) {
                if (const SubScene* open = changer->GetSubScene(sceneIndex_)) {
                    PlayStartCutscene(*open);
                }
            }
        }
        if (!started) {
            // A refused removal or addition has nothing to wait for.
            StopObserving();
            awaitingCallback = false;
            return 0;
        }
        // If the report came during the request, the flag is already clear, yet the action still
        // ends on the next call rather than this one.
        isRunning = true;
        return defaultPauseTime;
    }
    // Counts the calls after the starting one. The 50th ends the wait even if no report has come,
    // so a scene that never reports cannot hold up the list forever.
    ++numIterations;
    if (numIterations >= kMaxIterations || !awaitingCallback) {
        StopObserving();
        isRunning = false;
        return 0;
    }
    return defaultPauseTime;
}

// Drops the listener first, so a scene that arrives after the reset cannot play its cutscene
// through this action.
void ActionSceneAdd::Reset(ActionList* list) {
    StopObserving();
    awaitingCallback = false;
    Action::Reset(list);
}

// Registers one listener, chosen by the operation. Stopping first keeps an earlier registration
// from being lost when its token is overwritten. Without a scene loader nothing is registered, and
// the poll limit ends the wait.
void ActionSceneAdd::StartObserving() {
    StopObserving();
    if (!Engine::SceneLoader::Exists()) {
        return;
    }
    Engine::SceneLoader& loader = Engine::SceneLoader::Get();
    if (sceneAddRemove == SceneAddRemove::Add) {
        loadedToken_ = loader.AddLoadedListener(
            [this](Engine::Scene& scene, Engine::LoadMode) { OnSceneLoaded(scene); });
    } else {
        unloadedToken_ =
            loader.AddUnloadedListener([this](Engine::Scene& scene) { OnSceneUnloaded(scene); });
    }
}

void ActionSceneAdd::StopObserving() {
    if (Engine::SceneLoader::Exists()) {
        for (const int token : {loadedToken_, unloadedToken_}) {
            // A token of 0 means no listener is held.
            if (token != 0) {
                Engine::SceneLoader::Get().RemoveListener(token);
            }
        }
    }
    // The tokens are cleared even when the loader is already gone, so calling this again is
    // harmless.
    loadedToken_ = 0;
    unloadedToken_ = 0;
}

void ActionSceneAdd::OnSceneLoaded(Engine::Scene& scene) {
    // Another scene arriving meanwhile is not the one this waits for.
    if (scene.BuildIndex() != sceneIndex_) {
        return;
    }
    const SceneChanger* changer = KickStarter::sceneChanger();
    const SubScene* sub = changer != nullptr ? changer->GetSubScene(sceneIndex_) : nullptr;
    // The sub-scene found by index must also live in the very scene that was reported; matching
    // the build index alone is not enough.
    if (sub != nullptr && sub->Owner().GetScene() == &scene) {
        if (runCutsceneOnStart) {
            PlayStartCutscene(*sub);
        }
    } else {
        LogWarning("Could not find SubScene class for scene " +
                   Engine::NumberText::FormatInt(sceneIndex_) +
                   " - is it added to the build's scene list, and, if it has no framework "
                   "object, does it carry a SubScene with 'Self initialise' set?");
    }
    // The wait ends on the warning path too, since the scene has loaded and no further report is
    // expected.
    awaitingCallback = false;
}

void ActionSceneAdd::OnSceneUnloaded(Engine::Scene& scene) {
    if (scene.BuildIndex() == sceneIndex_) {
        awaitingCallback = false;
    }
}

// Does nothing when the sub-scene has no settings or names no start cutscene.
void ActionSceneAdd::PlayStartCutscene(const SubScene& subScene) {
    const SceneSettings* settings = subScene.SceneSettings();
    if (settings == nullptr) {
        return;
    }
    if (Cutscene* start = settings->cutsceneOnStart.Get()) {
        start->Interact();
    }
}

}  // namespace Vela
