#include "velakit/scenes/SceneChanger.h"

#include <vector>

#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {

void SceneChanger::ChangeScene(int32_t nextSceneIndex, bool /*saveRoomData*/, bool /*forceReload*/,
                               bool /*doOverlay*/) {
    Engine::SceneLoader::Get().Load(nextSceneIndex);
}

void SceneChanger::ScheduleForDeletion(Engine::SceneObject* object) {
    if (object == nullptr) {
        return;
    }
    if (const ActionListManager* lists = KickStarter::actionListManager()) {
        std::vector<ActionList*> held;
        object->GetComponentsInChildren(held, true);
        for (const Engine::Ref<ActionList>& list :
             std::vector<Engine::Ref<ActionList>>(held.begin(), held.end())) {
            if (list && lists->IsListRunning(list.Get())) {
                VelaDebug::LogWarning("The ActionList '" + list->ListName() +
                                          "' is being removed from the scene while running!  "
                                          "Killing it now to prevent hanging.",
                                      list.Get());
                list->Kill();
            }
        }
    }
    // The engine destroys at the end of the frame, so nothing goes from under a running walk.
    Engine::SceneWorld::Get().Destroy(object);
}

}  // namespace Vela
