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
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }

private:
    friend class SceneWorld;

    std::string path_;
    int32_t buildIndex_;
    bool loaded_ = false;
    bool persistent_ = false;
    std::vector<SceneObject*> roots_;
    // Every object of the scene, roots and descendants: the scene owns them.
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace Engine
