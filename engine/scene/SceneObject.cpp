/*
 * Keeps an object's own state and passes changes that affect hooks on to the `SceneWorld`. Active
 * state is worked out on demand by walking up the parents, not cached. While `scene_` is null the
 * object is still being built, so its flags and components are just stored, and their hooks wait
 * until the world adopts it.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/MessageReceiver.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneWorld.h"

namespace Engine {

SceneObject::SceneObject(std::string objectName) : transform(*this) {
    name = std::move(objectName);
}

SceneObject::~SceneObject() {
    // Children are owned by the scene, not by their parent; forget the links both ways.
    transform.DetachFromParent();
    for (Transform* child : transform.children_) {
        child->parent_ = nullptr;
    }
    transform.children_.clear();
    components_.clear();
}

void SceneObject::SetLayer(int32_t layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning(
            "A layer must be between 0 and 31; keeping layer " + std::to_string(layer_) + ".",
            this);
        return;
    }
    layer_ = layer;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
        if (!t->Owner().activeSelf_) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Read before the flag changes, because the world compares old and new hierarchy state. Under
    // an inactive parent both are false, so no hook runs.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    if (scene_ != nullptr) {
        SceneWorld::Get().OnActiveChanged(*this, wasActive);
    }
}

Scene* SceneObject::GetScene() const {
    return scene_;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) {
        return nullptr;
    }
    if (dying_) {
        Log::Warning("Cannot add a component to an object that is being destroyed.", this);
        return nullptr;
    }
    Component* raw = component.get();
    raw->owner_ = this;
    // Listed before the world is told, so the creation hook can already find the component on its
    // owner.
    components_.push_back(std::move(component));
    if (scene_ != nullptr) {
        SceneWorld::Get().OnComponentAdded(*raw);
    }
    return raw;
}

void SceneObject::OnReparented(Scene* oldScene, bool wasActiveInHierarchy) {
    Transform* parent = transform.Parent();
    // Without a parent the object stays in its old scene; under a parent it follows the parent's
    // scene.
    Scene* newScene = parent != nullptr ? parent->Owner().scene_ : oldScene;
    if (oldScene != nullptr || newScene != nullptr) {
        SceneWorld::Get().OnReparented(*this, oldScene, newScene, wasActiveInHierarchy);
    }
}

bool SceneObject::SendMessage(std::string_view message) const {
    bool taken = false;
    // By index: a receiver may add components to its object while it handles the message.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].get();
        auto* receiver = dynamic_cast<MessageReceiver*>(component);
        if (receiver != nullptr && component->Enabled() && !component->destroying_) {
            // The call stands left of `||`, so later receivers still get the message after one has
            // taken it.
            taken = receiver->ReceiveMessage(message) || taken;
        }
    }
    return taken;
}

}  // namespace Engine
