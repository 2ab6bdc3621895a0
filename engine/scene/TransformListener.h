#pragma once
// Told whenever a transform's world position, rotation or scale may have changed, by a change of
// its own or of one of its parents. What keeps a copy of a transform (the physics world's
// colliders) listens, so that it updates only what moved.

namespace Engine {

class TransformListener {
public:
    /// Called at each change; the transform's world values are already the new ones.
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformListener() = default;
};

}  // namespace Engine
