#pragma once
// A loaded scene: its root objects and where it came from.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class SceneObject;

class Scene final : public Object {
public:
    Scene(std::string sceneName, std::string scenePath, int32_t buildIndex);
    ~Scene() override;

    /// Index in the build list; -1 for scenes made at run time and the persistent scene.
    int32_t BuildIndex() const { return buildIndex_; }
    const std::string& Path() const { return path_; }
    bool IsLoaded() const { return loaded_; }
    /// True for the scene that holds objects kept across scene loads.
    bool IsPersistent() const { return persistent_; }

    /// Root objects in order; children hang off their transforms.
    const std::vector<SceneObject*>& Roots() const;
    size_t ObjectCount() const { return objects_.size() - objectHoles_; }

private:
    friend class SceneWorld;

    // Both lists keep their order and leave a hole where an object goes, closed up once holes
    // make up half of a list: taking one object out of a big scene costs what it does in a
    // small one.
    void AddObject(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> TakeObject(SceneObject& object);
    void AddRoot(SceneObject& root);
    /// Nothing when the object is not one of this scene's roots.
    void RemoveRoot(SceneObject& root);
    SceneObject* LastRoot() const;
    SceneObject* LastObject() const;
    /// Calls `visit(SceneObject&)` in order until it returns true; true if it did.
    template <class Fn>
    bool AnyObject(Fn&& visit) const {
        ++walking_;
        bool found = false;
        for (size_t i = 0; i < objects_.size() && !found; ++i) {
            if (SceneObject* o = objects_[i].get()) {
                found = visit(*o);
            }
        }
        if (--walking_ == 0 && objectHoles_ > 0) {
            CloseObjectHoles(false);
        }
        return found;
    }
    void CloseObjectHoles(bool always) const;
    void CloseRootHoles() const;

    std::string path_;
    int32_t buildIndex_;
    bool loaded_ = false;
    bool persistent_ = false;
    mutable std::vector<SceneObject*> roots_;
    mutable size_t rootHoles_ = 0;
    // Every object of the scene, roots and descendants: the scene owns them.
    mutable std::vector<std::unique_ptr<SceneObject>> objects_;
    mutable size_t objectHoles_ = 0;
    mutable int walking_ = 0;
};

}  // namespace Engine
