/*
 * Turns a template or a live object into new objects in a scene. Both routes pass a JSON document
 * through BuildObjects, log what it reports and let AdoptBuilt hand the result to the SceneWorld.
 * A live object is first written out as JSON, so copying uses the same builder as templates.
 * Reported problems alone do not stop the work; an empty root list does.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/JsonFieldWriter.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"

namespace Engine {
namespace {

// A parent that is in no scene falls through to the active scene, as if none were given. The
// result can be null, so callers check it.
Scene* TargetScene(Transform* parent) {
    if (parent != nullptr && parent->Owner().GetScene() != nullptr) {
        return parent->Owner().GetScene();
    }
    return SceneWorld::Get().ActiveScene();
}

// `built.roots` must not be empty; both callers check that first. The root is taken before `built`
// is moved away.
SceneObject* AdoptBuilt(Scene& scene, BuiltObjects built, Transform* parent) {
    // Creation hooks may destroy what they run on, so the root is held by handle.
    Ref<SceneObject> root(built.roots.front());
    SceneWorld::Get().Adopt(scene, std::move(built), parent);
    return root.Get();
}

SceneObject* BuildFromTemplate(const ObjectTemplate& objectTemplate, Scene& scene,
                               Transform* parent) {
    BuiltObjects built;
    ContentReport report;
    BuildObjects(objectTemplate.Document(), objectTemplate.label, built, report);
    report.LogErrors();
    if (built.roots.empty()) {
        Log::Error("Cannot instantiate '" + objectTemplate.name + "': it holds no object.",
                   &objectTemplate);
        return nullptr;
    }
    return AdoptBuilt(scene, std::move(built), parent);
}

}  // namespace

SceneObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    Scene* scene = TargetScene(parent);
    if (scene == nullptr) {
        Log::Error("Cannot instantiate '" + objectTemplate.name + "': no scene is loaded.",
                   &objectTemplate);
        return nullptr;
    }
    return BuildFromTemplate(objectTemplate, *scene, parent);
}

SceneObject* Instantiate(const ObjectTemplate& objectTemplate, Scene& scene) {
    return BuildFromTemplate(objectTemplate, scene, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    Scene* scene = TargetScene(parent);
    if (scene == nullptr) {
        Log::Error("Cannot copy '" + original.name + "': no scene is loaded.", &original);
        return nullptr;
    }
    ContentReport report;
    // One report collects the problems of writing and of building, so both are logged together
    // below.
    const nlohmann::json document = JsonFieldWriter::WriteObjects({&original}, &report);
    BuiltObjects built;
    BuildObjects(document, "(copy of '" + original.name + "')", built, report,
                 BuildOptions{true, nullptr});
    report.LogErrors();
    if (built.roots.empty()) {
        Log::Error("Cannot copy '" + original.name + "'.", &original);
        return nullptr;
    }
    // The document carries local values, which would be wrong at the root for an original that had
    // a parent. With the original at local (1, 0, 0) under an unrotated, unscaled parent at (10,
    // 0, 0), the copy gets (11, 0, 0). This comes before AdoptBuilt, so creation hooks already see
    // the final place.
    if (parent == nullptr) {
        Transform& copy = built.roots.front()->transform;
        copy.SetLocalPosition(original.transform.Position());
        copy.SetLocalRotation(original.transform.Rotation());
        copy.SetLocalScale(original.transform.LossyScale());
    }
    return AdoptBuilt(*scene, std::move(built), parent);
}

}  // namespace Engine
