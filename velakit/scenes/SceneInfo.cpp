/*
 * Turns a build index into calls on the engine's scene loader. Synchronous opens, single or
 * additive, share one reload check, while the asynchronous load goes straight to the loader. Open
 * state isn't stored here but asked of the engine each time.
 */
#include "velakit/scenes/SceneInfo.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"

namespace Vela {

SceneInfo::SceneInfo(int32_t index, std::string name)
    : buildIndex(index), filename(std::move(name)) {}

bool SceneInfo::Open(bool forceReload) const {
    return Open(forceReload, Engine::LoadMode::Single);
}

bool SceneInfo::Open(bool forceReload, Engine::LoadMode loadSceneMode) const {
    const SettingsManager* settings = KickStarter::settingsManager();
    // Without a settings manager, only forceReload can permit a reload.
    const bool reloadAllowed =
        forceReload || (settings != nullptr && settings->reloadSceneWhenLoading);
    if (!reloadAllowed && IsCurrentActive()) {
        return false;
    }
    if (!Engine::SceneLoader::Get().Load(buildIndex, loadSceneMode)) {
        Engine::Log::Warning("Error when opening scene " + std::to_string(buildIndex) +
                             ": the scene could not be loaded.");
        return false;
    }
    return true;
}

bool SceneInfo::Add() const {
    return Open(false, Engine::LoadMode::Additive);
}

// Makes no active-scene check, so unlike Open it requests a load even when this scene is already
// active.
std::shared_ptr<Engine::AsyncSceneLoad> SceneInfo::OpenAsync() const {
    return Engine::SceneLoader::Get().LoadAsync(buildIndex, Engine::LoadMode::Single);
}

void SceneInfo::Close(bool evenIfCurrent) const {
    if (!evenIfCurrent && IsCurrentActive()) {
        return;
    }
    // Unloads only the first loaded scene with this index; with no match, nothing happens.
    for (Engine::Scene* scene : Engine::SceneWorld::Get().LoadedScenes()) {
        if (scene->BuildIndex() == buildIndex) {
            Engine::SceneLoader::Get().Unload(*scene);
            return;
        }
    }
}

bool SceneInfo::IsCurrentActive() const {
    const Engine::Scene* active = Engine::SceneWorld::Get().ActiveScene();
    // With no active scene this is false, so Open goes on to load.
    return active != nullptr && active->BuildIndex() == buildIndex;
}

}  // namespace Vela
