/*
 * Turns build list entries into loaded scenes through a queue of requests, each going through
 * reading, building and activation in order. A synchronous load with nothing ahead of it runs
 * through all stages inside the call; other loads are queued and advanced by ProcessPending, where
 * an unfinished front request holds back those behind it. Unloads asked for during a frame are set
 * aside and run before the queue. Activation swaps the scenes and tells the listeners, and an
 * asynchronous caller follows its load through a shared handle.
 */
#include "engine/scene/SceneLoader.h"

#include <cassert>

#include "engine/content/ContentReport.h"
#include "engine/content/JsonFile.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"

namespace Engine {
namespace {
SceneLoader* gLoader = nullptr;
// Objects built per frame by an asynchronous load.
constexpr size_t kObjectsPerFrame = 64;
}  // namespace

enum class Stage { Read, Build, Hold };

// One load on its way through the stages. The entry is a copy, so reading the build list again
// does not disturb a queued load. `finished` lets the queue drop the request, whether it
// succeeded, failed or was cancelled.
struct SceneLoader::Request {
    BuildListEntry entry;
    LoadMode mode = LoadMode::Single;
    std::shared_ptr<AsyncSceneLoad> async;
    Stage stage = Stage::Read;
    std::unique_ptr<ObjectBuilder> builder;
    bool finished = false;
    bool failed = false;
    bool cancelled = false;
};

SceneLoader::SceneLoader() {
    // The first loader made becomes the shared one. A second leaves it in place, and the
    // destructor clears the pointer only if it is its own.
    if (gLoader == nullptr) {
        gLoader = this;
    }
}

SceneLoader::~SceneLoader() {
    if (gLoader == this) {
        gLoader = nullptr;
    }
}

SceneLoader& SceneLoader::Get() {
    // The assert is gone when NDEBUG is defined, so code that may run without a loader has to ask
    // Exists() first.
    assert(gLoader != nullptr && "no runtime is running");
    return *gLoader;
}

bool SceneLoader::Exists() {
    return gLoader != nullptr;
}

bool SceneLoader::ReadBuildList(const std::filesystem::path& contentRoot) {
    // Kept because scene files are later resolved against this folder. The old list is cleared
    // before reading, so a failed read does not bring it back.
    contentRoot_ = contentRoot;
    buildList_.clear();
    ContentReport report;
    const bool ok = Engine::ReadBuildList(contentRoot, buildList_, report);
    // Tested apart from `ok`: problems are logged even when the read reports success.
    if (!report.Empty()) {
        Log::Error("The scene build list has problems:\n" + report.ToString());
    }
    return ok;
}

const BuildListEntry* SceneLoader::EntryByIndex(int32_t buildIndex) const {
    // With duplicate indices the first entry wins. The pointer leads into the build list and is
    // good only until that list is read again.
    for (const BuildListEntry& e : buildList_) {
        if (e.index == buildIndex) {
            return &e;
        }
    }
    return nullptr;
}

const BuildListEntry* SceneLoader::EntryByName(std::string_view sceneName) const {
    for (const BuildListEntry& e : buildList_) {
        if (e.name == sceneName) {
            return &e;
        }
    }
    return nullptr;
}

bool SceneLoader::Load(int32_t buildIndex, LoadMode mode) {
    const BuildListEntry* entry = EntryByIndex(buildIndex);
    if (entry == nullptr) {
        Log::Error("Cannot load scene " + std::to_string(buildIndex) +
                   ": there is no scene with that index in the build list.");
        return false;
    }
    return Enqueue(entry, mode, nullptr);
}

bool SceneLoader::Load(std::string_view sceneName, LoadMode mode) {
    const BuildListEntry* entry = EntryByName(sceneName);
    if (entry == nullptr) {
        Log::Error("Cannot load scene '" + std::string(sceneName) +
                   "': there is no scene with that name in the build list.");
        return false;
    }
    return Enqueue(entry, mode, nullptr);
}

std::shared_ptr<AsyncSceneLoad> SceneLoader::LoadAsync(int32_t buildIndex, LoadMode mode) {
    const BuildListEntry* entry = EntryByIndex(buildIndex);
    if (entry == nullptr) {
        Log::Error("Cannot load scene " + std::to_string(buildIndex) +
                   ": there is no scene with that index in the build list.");
        return nullptr;
    }
    auto async = std::make_shared<AsyncSceneLoad>();
    Enqueue(entry, mode, async);
    return async;
}

std::shared_ptr<AsyncSceneLoad> SceneLoader::LoadAsync(std::string_view sceneName, LoadMode mode) {
    const BuildListEntry* entry = EntryByName(sceneName);
    if (entry == nullptr) {
        Log::Error("Cannot load scene '" + std::string(sceneName) +
                   "': there is no scene with that name in the build list.");
        return nullptr;
    }
    auto async = std::make_shared<AsyncSceneLoad>();
    Enqueue(entry, mode, async);
    return async;
}

// True means the load was accepted when it is queued, but that it succeeded when it runs at once.
// A queued load that fails later reports through the log and its handle, if it has one.
bool SceneLoader::Enqueue(const BuildListEntry* entry, LoadMode mode,
                          std::shared_ptr<AsyncSceneLoad> async) {
    auto request = std::make_unique<Request>();
    request->entry = *entry;
    request->mode = mode;
    request->async = std::move(async);
    // A load runs at once only outside a frame, without a handle and with an empty queue;
    // otherwise it would overtake earlier requests or swap scenes in mid-frame.
    const bool atOnce = !inFrame_ && !request->async && requests_.empty();
    if (!atOnce) {
        requests_.push_back(std::move(request));
        // A synchronous load outside a frame pushes the queue on straight away, but still stays
        // queued if an asynchronous load ahead of it is unfinished.
        if (!inFrame_ && !requests_.back()->async) {
            ProcessPending();
        }
        return true;
    }
    // Nothing ahead of it: the load completes here, and the caller hears whether it did.
    RunPendingUnloads();
    Advance(*request);
    return !request->failed;
}

void SceneLoader::Advance(Request& request) {
    // Cancelling takes effect here, at the next advance, before any further stage runs.
    if (request.cancelled) {
        request.finished = true;
        return;
    }
    const bool sync = !request.async;
    // A failure also marks the handle done, so a caller waiting for the end doesn't wait forever.
    auto fail = [&](const std::string& why) {
        Log::Error("Cannot load scene '" + request.entry.name + "': " + why);
        if (request.async) {
            request.async->failed_ = true;
            request.async->done_ = true;
        }
        request.finished = true;
        request.failed = true;
    };
    if (request.stage == Stage::Read) {
        nlohmann::json doc;
        ContentReport report;
        if (!ReadJsonFile(contentRoot_ / request.entry.file, doc, report)) {
            fail(report.ToString());
            return;
        }
        request.builder = std::make_unique<ObjectBuilder>(std::move(doc), request.entry.file);
        request.stage = Stage::Build;
        // An asynchronous load stops after reading, leaving the first batch of objects to the next
        // advance. A synchronous one falls through to the build.
        if (!sync) {
            request.async->progress_ = 0.05f;
            return;
        }
    }
    if (request.stage == Stage::Build) {
        // SIZE_MAX lifts the batch limit, so a synchronous load asks for the whole scene in one
        // step.
        const bool built = request.builder->Step(sync ? SIZE_MAX : kObjectsPerFrame);
        if (request.async) {
            // Building fills the range from 0.05 to 0.9: half built gives 0.05 + 0.85 * 0.5 =
            // 0.475.
            request.async->progress_ = 0.05f + 0.85f * request.builder->Progress();
        }
        if (!built) {
            return;
        }
        // Content problems are logged but don't fail the load; the scene is activated with what
        // was built.
        if (!request.builder->Report().Empty()) {
            Log::Error("Scene '" + request.entry.name + "' has content problems:\n" +
                       request.builder->Report().ToString());
        }
        request.stage = Stage::Hold;
        if (request.async) {
            request.async->progress_ = 0.9f;
        }
    }
    // With activation not allowed, an asynchronous request stays here at 0.9, unfinished, and
    // blocks every request queued behind it.
    if (request.stage == Stage::Hold && (sync || request.async->allowActivation)) {
        Activate(request);
    }
}

// Swaps the built objects in as a new scene. For a single load the old scenes are emptied first
// but removed only after the listeners have heard of the new one.
void SceneLoader::Activate(Request& request) {
    SceneWorld& world = SceneWorld::Get();
    Scene* previous = world.ActiveScene();
    // References rather than plain pointers, tested again before each use, because clearing and
    // listeners run in between and may end a scene.
    std::vector<Ref<Scene>> leaving;
    if (request.mode == LoadMode::Single) {
        for (Scene* s : world.LoadedScenes()) {
            leaving.emplace_back(s);
        }
        for (const Ref<Scene>& s : leaving) {
            if (s) {
                world.ClearScene(*s);
                // Loops over a copy, so a listener may add or remove listeners while it is called.
                // One removed during the round is still called in that round.
                for (const Listener& l : std::vector<Listener>(listeners_)) {
                    if (l.unloaded && s) {
                        l.unloaded(*s);
                    }
                }
            }
        }
    }
    Scene& scene = world.CreateScene(request.entry.name, request.entry.file, request.entry.index);
    // An additive load takes over as active scene only when there was none.
    const bool becomesActive = request.mode == LoadMode::Single || previous == nullptr;
    if (becomesActive) {
        // Made active before the objects are adopted, so whatever adoption runs already finds the
        // new scene active.
        world.SetActiveScene(scene);
    }
    world.Adopt(scene, request.builder->Take());
    Ref<Scene> loaded(&scene);
    if (becomesActive) {
        for (const Listener& l : std::vector<Listener>(listeners_)) {
            if (l.activeChanged) {
                l.activeChanged(previous, loaded.Get());
            }
        }
    }
    for (const Listener& l : std::vector<Listener>(listeners_)) {
        if (l.loaded && loaded) {
            l.loaded(*loaded, request.mode);
        }
    }
    for (const Ref<Scene>& s : leaving) {
        if (s) {
            world.RemoveScene(*s);
        }
    }
    // The handle turns done only after the listeners have run and the old scenes are removed.
    if (request.async) {
        request.async->progress_ = 1.0f;
        request.async->done_ = true;
        request.async->result_ = loaded;
    }
    request.finished = true;
}

void SceneLoader::Cancel(const std::shared_ptr<AsyncSceneLoad>& load) {
    if (!load || load->done_) {
        return;
    }
    // Marked rather than erased: the request may be the one being advanced right now.
    for (const std::unique_ptr<Request>& r : requests_) {
        if (r->async == load) {
            r->cancelled = true;
        }
    }
    // The handle reads as failed and done at once, even though the request itself leaves the queue
    // later.
    load->failed_ = true;
    load->done_ = true;
    // Loads that were queued behind it may go ahead at once.
    if (!inFrame_) {
        ProcessPending();
    }
}

void SceneLoader::Unload(Scene& scene) {
    // During a frame the scene is only noted, by reference, so one that is gone by the time the
    // unloads run is skipped.
    if (inFrame_) {
        pendingUnloads_.emplace_back(&scene);
    } else {
        UnloadNow(scene);
    }
}

void SceneLoader::UnloadNow(Scene& scene) {
    SceneWorld& world = SceneWorld::Get();
    if (scene.IsPersistent()) {
        Log::Warning("The persistent scene cannot be unloaded.");
        return;
    }
    Scene* previousActive = world.ActiveScene();
    Ref<Scene> ref(&scene);
    // Emptied before the listeners run and removed after them: they get a scene that still exists
    // but has been cleared.
    world.ClearScene(scene);
    for (const Listener& l : std::vector<Listener>(listeners_)) {
        if (l.unloaded && ref) {
            l.unloaded(*ref);
        }
    }
    if (ref) {
        world.RemoveScene(*ref);
    }
    // Only the address is compared, since the scene may be gone by now. For the same reason
    // listeners get null as the previous scene.
    if (previousActive == &scene) {
        for (const Listener& l : std::vector<Listener>(listeners_)) {
            if (l.activeChanged) {
                l.activeChanged(nullptr, world.ActiveScene());
            }
        }
    }
}

bool SceneLoader::SetActiveScene(Scene& scene) {
    SceneWorld& world = SceneWorld::Get();
    Scene* previous = world.ActiveScene();
    if (!world.SetActiveScene(scene)) {
        return false;
    }
    // Choosing the scene that is already active succeeds without notifying the listeners.
    if (previous != &scene) {
        for (const Listener& l : std::vector<Listener>(listeners_)) {
            if (l.activeChanged) {
                l.activeChanged(previous, &scene);
            }
        }
    }
    return true;
}

void SceneLoader::RunPendingUnloads() {
    // The list is taken out before the loop, so unloads noted while it runs go into a fresh list
    // and wait for the next run.
    for (const Ref<Scene>& s : std::exchange(pendingUnloads_, {})) {
        if (s) {
            UnloadNow(*s);
        }
    }
}

void SceneLoader::ProcessPending() {
    RunPendingUnloads();
    // Requests complete in order; a synchronous one behind an asynchronous one waits for it.
    while (!requests_.empty()) {
        Request& front = *requests_.front();
        Advance(front);
        if (!front.finished) {
            break;
        }
        requests_.erase(requests_.begin());
    }
}

bool SceneLoader::IsBusy() const {
    // A load held back from activation counts as busy; unloads that are still waiting do not.
    return !requests_.empty();
}

int SceneLoader::AddLoadedListener(LoadedListener listener) {
    // Each entry has one callback set and the others null, hence the tests before each call. All
    // three kinds draw tokens from one counter, so RemoveListener needs no kind.
    listeners_.push_back({nextToken_, std::move(listener), nullptr, nullptr});
    return nextToken_++;
}

int SceneLoader::AddUnloadedListener(UnloadedListener listener) {
    listeners_.push_back({nextToken_, nullptr, std::move(listener), nullptr});
    return nextToken_++;
}

int SceneLoader::AddActiveChangedListener(ActiveChangedListener listener) {
    listeners_.push_back({nextToken_, nullptr, nullptr, std::move(listener)});
    return nextToken_++;
}

void SceneLoader::RemoveListener(int token) {
    std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

}  // namespace Engine
