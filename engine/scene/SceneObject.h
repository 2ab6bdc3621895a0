#pragma once
// An object in a scene: name, tag, layer, an active flag, a transform, components and children.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Scene;

class SceneObject final : public Object {
public:
    /// Use `SceneWorld::CreateObject` (or `Engine::CreateObject`) to make one in a scene.
    explicit SceneObject(std::string objectName = "New Object");
    ~SceneObject() override;

    Transform transform;
    std::string tag = "Untagged";

    /// Layer number, 0 to 31.
    int32_t Layer() const { return layer_; }
    void SetLayer(int32_t layer);
    /// Bit of the layer, for layer masks.
    uint32_t LayerBit() const { return 1u << static_cast<uint32_t>(layer_); }

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every parent active.
    bool ActiveInHierarchy() const;
    /// Enables or disables the object and, through the hierarchy, its children's components.
    void SetActive(bool active);

    /// The scene the object belongs to (its root's), or nullptr while it is being built.
    Scene* GetScene() const;

    /// Adds a component and runs its creation and enable hooks when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AddComponent(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_) {
                out.push_back(t);
            }
        }
    }
    /// Own object first, then children depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform.Children()) {
            if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        GetComponents<T>(out);
        for (Transform* child : transform.Children()) {
            child->Owner().GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    /// Own object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
            if (T* found = t->Owner().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// Offers `message` to every enabled component that receives messages; true when one of
    /// them took it.
    bool SendMessage(std::string_view message) const;
    /// True once destruction has been asked for (it happens at the end of the frame).
    bool IsDestroying() const { return destroying_; }

private:
    friend class Scene;
    friend class SceneWorld;
    friend class Transform;
    void OnReparented(Scene* oldScene, bool wasActiveInHierarchy);

    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool dying_ = false;
    // Its places in its scene's lists of objects and of roots (-1: not there).
    int32_t objectSlot_ = -1;
    int32_t rootSlot_ = -1;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace Engine
