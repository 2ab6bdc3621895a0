#pragma once
// Loading and unloading scenes from the build list, at once or spread over frames.
//
// Order of notifications when scene B loads in `Single` mode while A is loaded:
//   1. A's objects are disabled and destroyed, then `sceneUnloaded(A)`;
//   2. B's objects are created and enabled, object by object in file order;
//   3. B becomes the active scene: `activeSceneChanged(A, B)`;
//   4. `sceneLoaded(B, Single)`;
//   5. A is deleted (a `Scene*` to it is valid only during the notifications above).
// In `Additive` mode only steps 2 and 4 happen (and 3 when no scene was active). The new
// objects' start hooks run at the start of the next frame.
//
// A synchronous load requested during a frame completes at the end of that frame (the pending
// scene activation step), so nothing is destroyed under a running hook; outside a frame it
// completes at once. An asynchronous load reads, parses and builds the scene over the following
// frames; its progress rises to 0.9 and holds there until `allowActivation` is true.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/scene/Scene.h"

namespace Engine {

enum class LoadMode : int32_t { Single = 0, Additive = 1 };

/// Progress of an asynchronous scene load.
class AsyncSceneLoad {
public:
    /// 0 to 1; holds at 0.9 until activation is allowed.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    /// The loaded scene once done (nullptr if it failed or has since been unloaded).
    Scene* Result() const { return result_.Get(); }
    /// While false the load holds at 0.9 after building.
    bool allowActivation = true;

private:
    friend class SceneLoader;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    Ref<Scene> result_;
};

class SceneLoader {
public:
    SceneLoader();
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    /// The loader of the running runtime.
    static SceneLoader& Get();
    /// False outside a runtime and while the runtime is being torn down.
    static bool Exists();

    /// Reads `scenes.json` under the content root. Returns false (and logs why) when broken.
    bool ReadBuildList(const std::filesystem::path& contentRoot);
    const std::vector<BuildListEntry>& BuildList() const { return buildList_; }
    int32_t SceneCountInBuild() const { return static_cast<int32_t>(buildList_.size()); }
    const BuildListEntry* EntryByIndex(int32_t buildIndex) const;
    const BuildListEntry* EntryByName(std::string_view sceneName) const;

    /// Loads by build index or name. Returns false (and logs why) when the scene is unknown, and
    /// when a load that completes at once (outside a frame, with nothing queued) fails: its file
    /// is missing or broken. A load that has to wait returns true.
    bool Load(int32_t buildIndex, LoadMode mode = LoadMode::Single);
    bool Load(std::string_view sceneName, LoadMode mode = LoadMode::Single);
    /// Loads over the coming frames; nullptr when the scene is unknown.
    std::shared_ptr<AsyncSceneLoad> LoadAsync(int32_t buildIndex, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncSceneLoad> LoadAsync(std::string_view sceneName,
                                              LoadMode mode = LoadMode::Single);
    /// Drops an asynchronous load that has not activated yet (a preload that is no longer
    /// wanted), so that it neither activates later nor holds up the loads queued behind it. The
    /// load then reads as done and failed, with no result.
    void Cancel(const std::shared_ptr<AsyncSceneLoad>& load);
    /// Unloads a loaded scene (deferred to the end of the frame during a frame).
    void Unload(Scene& scene);

    using LoadedListener = std::function<void(Scene&, LoadMode)>;
    using UnloadedListener = std::function<void(Scene&)>;
    using ActiveChangedListener = std::function<void(Scene* previous, Scene* next)>;
    int AddLoadedListener(LoadedListener listener);
    int AddUnloadedListener(UnloadedListener listener);
    int AddActiveChangedListener(ActiveChangedListener listener);
    void RemoveListener(int token);

    /// Makes the scene active and notifies; false when it is not a loaded scene.
    bool SetActiveScene(Scene& scene);

    /// Frame step: advances asynchronous loads and carries out pending loads and unloads.
    void ProcessPending();
    /// Whether a load is queued or in progress.
    bool IsBusy() const;

    /// Set by the runtime while a frame is being ticked.
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }

private:
    struct Request;

    bool Enqueue(const BuildListEntry* entry, LoadMode mode, std::shared_ptr<AsyncSceneLoad> async);
    void Advance(Request& request);
    void Activate(Request& request);
    void UnloadNow(Scene& scene);
    void RunPendingUnloads();

    std::filesystem::path contentRoot_;
    std::vector<BuildListEntry> buildList_;
    std::vector<std::unique_ptr<Request>> requests_;
    std::vector<Ref<Scene>> pendingUnloads_;
    struct Listener {
        int token;
        LoadedListener loaded;
        UnloadedListener unloaded;
        ActiveChangedListener activeChanged;
    };
    std::vector<Listener> listeners_;
    int nextToken_ = 1;
    bool inFrame_ = false;
};

}  // namespace Engine
