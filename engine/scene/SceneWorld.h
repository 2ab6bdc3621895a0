#pragma once
// Owns the loaded scenes and their objects, runs the components' lifecycle hooks, keeps the
// per-frame hook lists and defers destruction to the end of the frame.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

/// Objects built from content (or cloned) whose hooks have not run yet.
struct BuiltObjects {
    std::vector<std::unique_ptr<SceneObject>> objects;  ///< every object, parents first
    std::vector<SceneObject*> roots;                    ///< the top-level ones, in order
};

class SceneWorld {
public:
    SceneWorld();
    ~SceneWorld();
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    /// The world of the running runtime.
    static SceneWorld& Get();

    // Scenes -------------------------------------------------------------------------------
    /// Makes an empty loaded scene (content scenes are filled with `Adopt`).
    Scene& CreateScene(std::string name, std::string path = {}, int32_t buildIndex = -1);
    /// Destroys the scene's objects at once (disable and destroy hooks run) and removes it.
    void UnloadScene(Scene& scene);
    /// The two halves of UnloadScene, for loaders that notify in between: the scene's objects
    /// are destroyed, then the emptied scene is removed and deleted.
    void ClearScene(Scene& scene);
    void RemoveScene(Scene& scene);
    /// The scene that holds objects kept across scene loads; it is never unloaded.
    Scene& PersistentScene() { return *persistent_; }
    /// Where new objects go; nullptr only when no scene is loaded.
    Scene* ActiveScene() const;
    /// Returns false for a scene that is not loaded or is the persistent scene.
    bool SetActiveScene(Scene& scene);
    /// Loaded scenes in load order, without the persistent scene.
    const std::vector<Scene*>& LoadedScenes() const { return loaded_; }

    // Objects ------------------------------------------------------------------------------
    /// A new empty object at the root of `scene` (the active scene when nullptr).
    SceneObject* CreateObject(std::string name, Scene* scene = nullptr);
    /// Takes built objects into `scene` (roots under `parent` when given) and runs their
    /// creation and enable hooks, every object's before the next one's start.
    void Adopt(Scene& scene, BuiltObjects built, Transform* parent = nullptr);
    /// Destroys at the end of the frame (objects with their children and components).
    void Destroy(Object* object);
    /// Destroys at once. Prefer `Destroy` from inside hooks and routines.
    void DestroyNow(Object* object);
    /// Moves the object's root to the persistent scene, so it survives scene loads.
    void KeepAcrossScenes(SceneObject& object);
    /// Moves a root object into another loaded scene.
    void MoveToScene(SceneObject& object, Scene& scene);

    /// Walks every object of the loaded scenes and the persistent scene.
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    /// First component of type T on an object active in the hierarchy (or any, when asked).
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObjectUntil([&](SceneObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) {
                return false;
            }
            found = o.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
        ForEachObjectUntil([&](SceneObject& o) {
            if (includeInactive || o.ActiveInHierarchy()) {
                o.GetComponents<T>(out);
            }
            return false;
        });
    }
    /// First object with this name (active only unless asked), or nullptr.
    SceneObject* FindObject(std::string_view objectName, bool includeInactive = false) const;

    // Frame phases (called by the runtime) -------------------------------------------------
    void RunPendingStarts();
    void RunHook(FrameHook hook);
    void FlushDestroyed();
    /// Number of components currently walked for a hook (benchmarks, tests).
    size_t HookCount(FrameHook hook) const;

    // Called by SceneObject and Component --------------------------------------------------
    void OnComponentAdded(Component& component);
    void OnActiveChanged(SceneObject& object, bool wasActiveInHierarchy);
    void OnEnabledChanged(Component& component);
    void OnReparented(SceneObject& object, Scene* oldScene, Scene* newScene,
                      bool wasActiveInHierarchy);

private:
    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
        int walking = 0;
    };

    void ForEachObjectUntil(const std::function<bool(SceneObject&)>& visit) const;
    void Activate(Component& component);
    void Deactivate(Component& component, bool stopRoutines);
    void ActivateTree(SceneObject& object);
    void DeactivateTree(SceneObject& object);
    void AddHooks(Component& component);
    void RemoveHooks(Component& component);
    void Compact(HookList& list, FrameHook hook);
    /// Disable and destroy hooks of a component about to be freed; stops its routines.
    void TearDown(Component& component);
    void DestroyComponentNow(Component& component);
    void DestroyObjectNow(SceneObject& object);
    void Transfer(SceneObject& root, Scene* from, Scene* to);
    static void CollectTree(SceneObject& root, std::vector<SceneObject*>& out);
    static void MarkTreeDestroying(SceneObject& root);

    std::unique_ptr<Scene> persistentOwner_;
    Scene* persistent_ = nullptr;
    std::vector<std::unique_ptr<Scene>> sceneOwners_;
    std::vector<Scene*> loaded_;
    Scene* active_ = nullptr;
    std::array<HookList, kFrameHookCount> hooks_;
    std::vector<Component*> pendingStarts_;
    // The starts being run now; components enabled meanwhile wait in pendingStarts_.
    std::vector<Component*> startBatch_;
    std::vector<Ref<Object>> destroyQueue_;
};

/// Shorthands over the running world.
SceneObject* CreateObject(std::string name);
void Destroy(Object* object);
void DestroyNow(Object* object);
void KeepAcrossScenes(SceneObject& object);
template <class T>
T* FindFirst(bool includeInactive = false) {
    return SceneWorld::Get().FindFirst<T>(includeInactive);
}

}  // namespace Engine
