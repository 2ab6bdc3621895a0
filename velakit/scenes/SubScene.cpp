/*
 * Keeps an added scene dormant and later turns it into the main one. A wrapper registers with the
 * scene changer in one of two ways: OnCreate does it when selfInitialise is set, while Initialise
 * does it after switching off the framework object, camera and player. MakeMain goes the other
 * way: it wakes the camera and framework object, points KickStarter at them, then unregisters and
 * destroys the wrapper.
 */
#include "velakit/scenes/SubScene.h"

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/camera/MainCamera.h"
#include "velakit/characters/Player.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/scenes/MultiSceneChecker.h"
#include "velakit/scenes/SceneChanger.h"
#include "velakit/scenes/SceneSettings.h"
#include "velakit/variables/LocalVariables.h"

namespace Vela {
namespace {

// The first component of type T on an object of the scene, inactive ones included.
template <class T>
T* FindInScene(const Engine::Scene& scene) {
    for (Engine::SceneObject* root : scene.Roots()) {
        if (T* found = root->GetComponentInChildren<T>(true)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void SubScene::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("selfInitialise", selfInitialise);
}

Vela::LocalVariables* SubScene::LocalVariables() const {
    return localVariables.Get();
}

Vela::SceneSettings* SubScene::SceneSettings() const {
    return sceneSettings.Get();
}

void SubScene::OnCreate() {
    if (!selfInitialise) {
        return;
    }
    SceneChanger* changer = KickStarter::sceneChanger();
    const Engine::Scene* scene = Owner().GetScene();
    if (changer == nullptr || scene == nullptr) {
        return;
    }
    sceneIndex = scene->BuildIndex();
    changer->RegisterSubScene(this);
}

void SubScene::OnDestroy() {
    // A wrapper that never registered passes through here too, so UnregisterSubScene must accept
    // one it does not hold.
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->UnregisterSubScene(this);
    }
}

void SubScene::Initialise(MultiSceneChecker& checker) {
    Engine::SceneObject& engineObject = checker.Owner();
    Engine::Scene* scene = engineObject.GetScene();
    if (scene == nullptr) {
        return;
    }
    kickStarter = engineObject.GetComponent<Vela::KickStarter>();
    // The Vela:: prefix is needed here, since the accessor of the same name hides the type inside
    // this class.
    localVariables = engineObject.GetComponent<Vela::LocalVariables>();
    sceneSettings = engineObject.GetComponent<Vela::SceneSettings>();
    sceneIndex = scene->BuildIndex();
    Owner().name = "SubScene " + Engine::NumberText::FormatInt(sceneIndex);
    // The wrapper may have been created in another scene; it has to live in the one it stands for.
    if (Owner().GetScene() != scene) {
        Engine::SceneWorld::Get().MoveToScene(Owner(), *scene);
    }
    engineObject.SetActive(false);
    // The search includes inactive objects, so a camera below the framework object just switched
    // off is still found.
    if (Vela::MainCamera* camera = FindInScene<Vela::MainCamera>(*scene)) {
        mainCamera = camera;
        camera->Owner().SetActive(false);
    }
    if (Player* player = FindInScene<Player>(*scene)) {
        player->Owner().SetActive(false);
    }
    if (Vela::SceneSettings* settings = sceneSettings.Get();
        settings != nullptr && settings->overrideCameraPerspective) {
        // Only reported: the scene is registered below all the same.
        VelaDebug::LogError("The added scene (" + scene->name + ", " +
                            Engine::NumberText::FormatInt(sceneIndex) +
                            ") overrides the default camera perspective - this feature should not "
                            "be used in conjunction with multiple-open scenes.");
    }
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->RegisterSubScene(this);
    }
}

void SubScene::MakeMain() {
    // Activating objects can run their own code, which may destroy this wrapper. The reference
    // then tests false, and the check below returns early.
    Engine::Ref<SubScene> self(this);
    if (Vela::MainCamera* camera = mainCamera.Get()) {
        camera->Owner().SetActive(true);
        const SettingsManager* settings = KickStarter::settingsManager();
        if (settings != nullptr && settings->blackOutWhenInitialising) {
            camera->ForceOverlayForFrames(4);
        }
    }
    if (Vela::KickStarter* kick = kickStarter.Get()) {
        kick->Owner().SetActive(true);
        KickStarter::SetGameEngine(&kick->Owner());
    }
    if (!self) {
        return;
    }
    // Read again after the activations, as the camera may have gone meanwhile.
    if (Vela::MainCamera* camera = mainCamera.Get()) {
        KickStarter::SetMainCamera(camera);
    }
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->UnregisterSubScene(this);
    }
    // Comes last, because the owner takes this component with it.
    Engine::SceneWorld::Get().Destroy(&Owner());
}

}  // namespace Vela
