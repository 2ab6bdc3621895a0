#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
//
// World values are derived from the chain of parents on every read, so a parent's move is seen
// by its children at once. Rotations follow the engine's one Euler convention (see Quaternion.h).
// Listeners hear of every change to a transform's world values, through its parents too; each
// transform counts the listeners at and under it, so a change visits only the branches that
// have any.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class SceneObject;
class TransformListener;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *owner_; }

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Changed();
    }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q.Normalized();
        Changed();
    }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Changed();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees);
    /// Component-wise product of the scales up the chain (exact without rotated non-uniform scale).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    /// Local point to world point, through every parent.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    /// Directions ignore position and scale.
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;

    void Translate(const Vector3& delta, bool inWorldSpace = false);
    /// Rotates by Euler degrees, about local axes or world axes.
    void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::Up());

    Transform* Parent() const { return parent_; }
    /// Reparents (nullptr makes it a root of its scene). With `keepWorld`, world position,
    /// rotation and scale stay as they were. Refuses to create a cycle.
    bool SetParent(Transform* parent, bool keepWorld = true);
    size_t ChildCount() const { return children_.size(); }
    Transform* Child(size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    const std::vector<Transform*>& Children() const { return children_; }
    /// Direct child by object name, or nullptr.
    Transform* Find(std::string_view childName) const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    size_t SiblingIndex() const;

    /// Tells `listener` of every change to the world values from now on. It must be removed
    /// before it or the transform goes.
    void AddListener(TransformListener& listener);
    void RemoveListener(TransformListener& listener);

private:
    friend class SceneObject;
    friend class SceneWorld;
    void DetachFromParent();
    /// Makes this a child of `parent`, last among its children.
    void AttachTo(Transform& parent);
    void Changed() {
        if (listening_ != 0) {
            TellListeners();
        }
    }
    void TellListeners();
    /// Adds to the count of listeners here and up the chain.
    void CountListeners(int32_t delta);

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    std::vector<TransformListener*> listeners_;
    int32_t listening_ = 0;  // listeners here and under here
};

}  // namespace Engine
