/*
 * Reads a model file and rebuilds its node hierarchy as scene objects under one new root. Nodes
 * are handled in file order, and the objects built so far serve as the lookup for parent indices.
 */
#include "engine/content/ModelInstance.h"

#include <filesystem>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelData.h"
#include "engine/scene/SceneWorld.h"

namespace Engine {

SceneObject* InstantiateModel(const std::string& path, Transform* parent) {
    // Exists is tested first, so Get is reached only when there is a runtime.
    if (!Runtime::Exists() || Runtime::Get().Config().contentRoot.empty()) {
        Log::Error("Model '" + path + "' cannot be read: no content folder is set.");
        return nullptr;
    }
    ModelData model;
    if (!ReadModelFile((Runtime::Get().Config().contentRoot / path).string(), model)) {
        return nullptr;
    }
    // Created only after the file was read, so a failed read adds no objects to the scene.
    SceneObject* root = SceneWorld::Get().CreateObject(std::filesystem::path(path).stem().string());
    if (parent != nullptr) {
        root->transform.SetParent(parent, false);
    }
    // Parents come before their children, so each node's parent object is already built.
    std::vector<SceneObject*> built;
    built.reserve(model.nodes.size());
    for (const ModelNode& node : model.nodes) {
        SceneObject* object = SceneWorld::Get().CreateObject(node.name);
        // `built` gains one object per node, so its indices equal node indices. A parent of -1, or
        // one not built yet, puts the node under the root.
        const bool nested = node.parent >= 0 && static_cast<size_t>(node.parent) < built.size();
        Transform* above =
            nested ? &built[static_cast<size_t>(node.parent)]->transform : &root->transform;
        object->transform.SetParent(above, false);
        object->transform.SetLocalPosition(node.position);
        object->transform.SetLocalRotation(node.rotation);
        object->transform.SetLocalScale(node.scale);
        if (node.mesh >= 0) {
            auto* renderer = object->AddComponent<MeshRenderer>();
            renderer->model = path;
            renderer->modelMesh = node.mesh;
        }
        built.push_back(object);
    }
    return root;
}

}  // namespace Engine
