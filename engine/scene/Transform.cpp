/*
 * Keeps each transform's pose as local values and works out world ones by recursion up the parent
 * chain. World setters go the other way: they convert into the parent's space, store the result
 * and call Changed, which passes the news down to listeners. DetachFromParent and AttachTo edit
 * both ends of a parent link together with the listener counts above it. SetParent builds on them,
 * then restores the world pose and reports to the owner.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/TransformListener.h"

namespace Engine {
namespace {

// A divisor within 1e-12 of zero gives 0 instead of infinity, so a flattened axis stays finite:
// (4, 5, 3) over (2, 0, 1) is (2, 0, 3).
float SafeDivide(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : 0.0f;
}

Vector3 DivideComponents(const Vector3& a, const Vector3& b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

}  // namespace

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation_ = Quaternion::Euler(degrees);
    Changed();
}

Vector3 Transform::Position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    Changed();
}

Quaternion Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    // World is parent times local, so the parent's inverse goes on the left; normalizing keeps
    // rounding errors from building up over repeated turns.
    localRotation_ =
        (parent_ != nullptr ? parent_->Rotation().Inverse() * world : world).Normalized();
    Changed();
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

Vector3 Transform::LossyScale() const {
    return parent_ != nullptr ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order: parents first, then offset, rotation and scale. For
    // an unrotated root at x 10 with scale 2, local x 3 maps to 16, and (16 - 10) / 2 gives 3
    // back.
    return DivideComponents(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Rotation().Inverse() * world;
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    SetPosition(Position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (inWorldSpace) {
        // A turn multiplied on the left acts about world axes; on the right, as below, about the
        // object's own.
        SetRotation(turn * Rotation());
    } else {
        localRotation_ = (localRotation_ * turn).Normalized();
        Changed();
    }
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 direction = worldTarget - Position();
    if (direction.SqrMagnitude() > 1e-12f) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

size_t Transform::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<size_t>(it - parent_->children_.begin());
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_) {
        if (child->owner_->name == childName) {
            return child;
        }
    }
    return nullptr;
}

void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        // Starts at the parent while the link still exists: the ancestors lose this subtree's
        // count, and this transform keeps its own for the next AttachTo.
        parent_->CountListeners(-listening_);
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    }
}

void Transform::AttachTo(Transform& parent) {
    parent_ = &parent;
    parent.children_.push_back(this);
    parent.CountListeners(listening_);
}

void Transform::AddListener(TransformListener& listener) {
    listeners_.push_back(&listener);
    CountListeners(1);
}

void Transform::RemoveListener(TransformListener& listener) {
    const auto found = std::find(listeners_.begin(), listeners_.end(), &listener);
    if (found != listeners_.end()) {
        listeners_.erase(found);
        CountListeners(-1);
    }
}

void Transform::CountListeners(int32_t delta) {
    if (delta == 0) {
        return;
    }
    for (Transform* t = this; t != nullptr; t = t->parent_) {
        t->listening_ += delta;
    }
}

void Transform::TellListeners() {
    // Listeners only take note; none of them changes a transform.
    for (TransformListener* listener : listeners_) {
        listener->OnTransformChanged();
    }
    for (Transform* child : children_) {
        if (child->listening_ != 0) {
            child->TellListeners();
        }
    }
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) {
        return true;
    }
    // IsChildOf also matches the transform itself, so this one test covers both cases in the
    // message.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot parent an object to itself or to one of its children.", owner_);
        return false;
    }
    // World values depend on the parent chain, so they must be read before the links change; the
    // old scene and active state are taken here too, for OnReparented.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = owner_->ActiveInHierarchy();
    Scene* oldScene = owner_->GetScene();

    DetachFromParent();
    if (parent != nullptr) {
        AttachTo(*parent);
    }
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 6 under a parent scaled 2 becomes 3; under a parent scaled 0 it becomes 0,
        // and the world size cannot be kept.
        localScale_ =
            parent_ != nullptr ? DivideComponents(worldScale, parent_->LossyScale()) : worldScale;
    }
    // Needed even after the setters above, since the scale was written directly; without keepWorld
    // it is the only notice sent here.
    Changed();
    owner_->OnReparented(oldScene, wasActive);
    return true;
}

}  // namespace Engine
