#include "velakit/scenes/SceneChanger.h"

#include "engine/scene/SceneLoader.h"

namespace Vela {

void SceneChanger::ChangeScene(int32_t nextSceneIndex, bool /*saveRoomData*/, bool /*forceReload*/,
                               bool /*doOverlay*/) {
    Engine::SceneLoader::Get().Load(nextSceneIndex);
}

}  // namespace Vela
