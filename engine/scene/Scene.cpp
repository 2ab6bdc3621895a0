/*
 * Keeps a scene's objects and roots in two ordered lists, with each entry's slot stored in the
 * object itself, so removal needs no search. A removed entry leaves a null hole; closing the holes
 * moves the survivors down in order and rewrites their slots. While AnyObject is walking, taken
 * objects only leave holes, so the walk's index stays valid.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

// A list is closed up once its holes are at least half of it (and more than a few).
bool WorthClosing(size_t holes, size_t size) {
    // 17 holes in 34 slots are worth closing (34 >= 34), 17 in 35 are not, and 16 never are,
    // whatever the size.
    return holes > 16 && holes * 2 >= size;
}

}  // namespace

Scene::Scene(std::string sceneName, std::string scenePath, int32_t buildIndex)
    : path_(std::move(scenePath)), buildIndex_(buildIndex) {
    name = std::move(sceneName);
}

Scene::~Scene() = default;

const std::vector<SceneObject*>& Scene::Roots() const {
    // Callers meet no null entries, because even a single hole is closed first. This const call
    // can therefore shift entries and rewrite root slots.
    if (rootHoles_ > 0) {
        CloseRootHoles();
    }
    return roots_;
}

void Scene::AddObject(std::unique_ptr<SceneObject> object) {
    object->objectSlot_ = static_cast<int32_t>(objects_.size());
    objects_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::TakeObject(SceneObject& object) {
    const int32_t slot = object.objectSlot_;
    // The stored slot counts only if it is in range and holds this very object. An object of
    // another scene, or one already taken (slot -1), gives null and changes nothing.
    if (slot < 0 || static_cast<size_t>(slot) >= objects_.size() ||
        objects_[static_cast<size_t>(slot)].get() != &object) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> taken = std::move(objects_[static_cast<size_t>(slot)]);
    object.objectSlot_ = -1;
    ++objectHoles_;
    if (walking_ == 0) {
        // The last objects go first when a scene is cleared: no hole is left at the end.
        while (!objects_.empty() && !objects_.back()) {
            objects_.pop_back();
            --objectHoles_;
        }
        CloseObjectHoles(false);
    }
    return taken;
}

void Scene::CloseObjectHoles(bool always) const {
    // `always` skips the threshold and closes up however few holes there are.
    if (!always && !WorthClosing(objectHoles_, objects_.size())) {
        return;
    }
    size_t kept = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i]) {
            objects_[i]->objectSlot_ = static_cast<int32_t>(kept);
            if (kept != i) {
                objects_[kept] = std::move(objects_[i]);
            }
            ++kept;
        }
    }
    objects_.resize(kept);
    objectHoles_ = 0;
}

void Scene::AddRoot(SceneObject& root) {
    root.rootSlot_ = static_cast<int32_t>(roots_.size());
    roots_.push_back(&root);
}

void Scene::RemoveRoot(SceneObject& root) {
    const int32_t slot = root.rootSlot_;
    if (slot < 0 || static_cast<size_t>(slot) >= roots_.size() ||
        roots_[static_cast<size_t>(slot)] != &root) {
        return;
    }
    roots_[static_cast<size_t>(slot)] = nullptr;
    root.rootSlot_ = -1;
    ++rootHoles_;
    // Trimming the end lets LastRoot return back() without looking for a live entry.
    while (!roots_.empty() && roots_.back() == nullptr) {
        roots_.pop_back();
        --rootHoles_;
    }
    if (WorthClosing(rootHoles_, roots_.size())) {
        CloseRootHoles();
    }
}

void Scene::CloseRootHoles() const {
    size_t kept = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        if (SceneObject* root = roots_[i]) {
            root->rootSlot_ = static_cast<int32_t>(kept);
            roots_[kept++] = root;
        }
    }
    roots_.resize(kept);
    rootHoles_ = 0;
}

// The lists never end in a hole, except objects_ during a walk.
SceneObject* Scene::LastRoot() const {
    return roots_.empty() ? nullptr : roots_.back();
}

SceneObject* Scene::LastObject() const {
    // Searches backwards because the object list can end in holes while a walk is under way.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        if (*it) {
            return it->get();
        }
    }
    return nullptr;
}

}  // namespace Engine
