#pragma once
// The physics world of runs without physics: colliders and bodies are accepted and forgotten,
// ray casts and overlap queries find nothing, bodies never move by themselves (a body's moves
// place its object directly) and joints never join. It says once, when made, that physics is off.

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

class NullPhysicsWorld final : public PhysicsWorld {
public:
    NullPhysicsWorld();

    void AddCollider(Collider&) override {}
    void RemoveCollider(Collider&) override {}
    void ColliderMoved(Collider&) override {}
    void AddBody(Rigidbody&) override {}
    void RemoveBody(Rigidbody&) override {}
    void AddJoint(Joint&) override {}
    void RemoveJoint(Joint&) override {}

    Vector3 BodyVelocity(const Rigidbody&) const override { return {}; }
    void SetBodyVelocity(Rigidbody&, const Vector3&) override {}
    Vector3 BodyAngularVelocity(const Rigidbody&) const override { return {}; }
    void SetBodyAngularVelocity(Rigidbody&, const Vector3&) override {}
    void ApplyForce(Rigidbody&, const Vector3&, ForceMode) override {}
    void ApplyForceAtPosition(Rigidbody&, const Vector3&, const Vector3&, ForceMode) override {}
    void ApplyTorque(Rigidbody&, const Vector3&, ForceMode) override {}
    bool MoveBodyPosition(Rigidbody&, const Vector3&) override { return false; }
    bool MoveBodyRotation(Rigidbody&, const Quaternion&) override { return false; }
    bool BodyCenterOfMass(const Rigidbody&, Vector3&) const override { return false; }
    bool BodySleeping(const Rigidbody&) const override { return false; }
    void WakeBody(Rigidbody&) override {}

    bool JointJoined(const Joint&) const override { return false; }
    bool JointBroken(const Joint&) const override { return false; }
    float JointCoordinate(const Joint&) const override { return 0; }

    void SyncTransforms() override {}
    void Step(float) override {}

    bool Raycast(const Ray&, float, uint32_t, TriggerQuery, RaycastHit&) override { return false; }
    void RaycastAll(const Ray&, float, uint32_t, TriggerQuery, std::vector<RaycastHit>&) override {}
    void OverlapSphere(const Vector3&, float, uint32_t, TriggerQuery,
                       std::vector<Collider*>&) override {}
    void OverlapCollider(const Collider&, uint32_t, std::vector<Collider*>&) override {}
    void Colliders(std::vector<Collider*>&) const override {}
};

}  // namespace Engine
