#pragma once
// Builds scene objects from a scene or template document, at once or a few objects per step.
//
//     {"objects": [
//       {"id": 1, "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//        "transform": {"position": [0, 1, 2], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//        "components": [{"type": "DoorSound", "id": 2, "enabled": true, "openSound": {"ref": 9}}],
//        "children": [ ...objects of the same shape... ]}
//     ]}
//
// The objects are built outside any scene, so no component hook runs until SceneWorld::Adopt
// takes them. Problems never stop the build: a component of an unknown type is left out, a bad
// field keeps its default, and each is reported with the file, the object and the field.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReport.h"
#include "engine/scene/SceneWorld.h"

namespace Engine {

class AssetStore;

namespace detail {
class ReadContext;
}

struct BuildOptions {
    /// Accept `{"handle": ...}` references, which only run-time copies carry.
    bool cloneMode = false;
    /// Where `{"asset": ...}` references load from; nullptr means the program's store.
    AssetStore* assets = nullptr;
};

class ObjectBuilder {
public:
    /// `fileLabel` names the document in problems, e.g. "scenes/Classroom.json".
    ObjectBuilder(nlohmann::json document, std::string fileLabel, BuildOptions options = {});
    ~ObjectBuilder();
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;

    /// Builds up to `maxObjects` more objects (at least one); true once everything is built and
    /// the references are resolved (the last step does that).
    bool Step(size_t maxObjects);
    bool Done() const { return done_; }
    /// 0 to 1: the share of objects built.
    float Progress() const;
    /// The built objects (finishing the build first if needed). Call once.
    BuiltObjects Take();
    const ContentReport& Report() const { return report_; }

private:
    struct Pending {
        const nlohmann::json* node;
        SceneObject* parent;
        std::string path;  // e.g. "objects[0].children[2]", for unnamed objects
        int depth;
    };

    friend bool BuildObjects(const nlohmann::json&, std::string_view, BuiltObjects&, ContentReport&,
                             BuildOptions);
    // Reads `document` in place; it must outlive the builder.
    ObjectBuilder(const nlohmann::json* document, std::string fileLabel, BuildOptions options);

    void Start(BuildOptions options);
    void BuildOne(const Pending& pending);
    void AddComponents(SceneObject& object, const nlohmann::json& list, const std::string& label);

    nlohmann::json owned_;
    const nlohmann::json* document_;
    std::string file_;
    ContentReport report_;
    std::unique_ptr<detail::ReadContext> context_;
    std::vector<Pending> stack_;
    BuiltObjects built_;
    size_t total_ = 0;
    size_t processed_ = 0;
    bool done_ = false;
};

/// Builds every object of `document` at once into `out`. False when any problem was reported
/// (the objects that could be built are still in `out`).
bool BuildObjects(const nlohmann::json& document, std::string_view fileLabel, BuiltObjects& out,
                  ContentReport& report, BuildOptions options = {});

}  // namespace Engine
