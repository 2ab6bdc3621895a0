#pragma once
// Moves the game between scenes (persistent engine object). Thin for now: a change is a plain
// synchronous load of the scene; the exit and arrival steps and loading scenes arrive with scene
// changing.

#include <cstdint>

#include "engine/scene/Component.h"

namespace Engine {
class SceneObject;
}

namespace Vela {

class SceneChanger final : public Engine::Component {
public:
    /// True while a scene change is loading.
    bool isLoading = false;

    /// Start-up of the persistent engine object.
    void OnInitPersistentEngine() {}
    /// Changes the main scene to the scene with that build index.
    void ChangeScene(int32_t nextSceneIndex, bool saveRoomData, bool forceReload, bool doOverlay);
    bool IsLoading() const { return isLoading; }
    /// Removes the object at the end of the frame, first killing every list running in it so
    /// that none is left waiting on a step that will never come.
    void ScheduleForDeletion(Engine::SceneObject* object);
};

}  // namespace Vela
