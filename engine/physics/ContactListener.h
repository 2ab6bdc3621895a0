#pragma once
// A mixin for components that want to hear of their object's colliders touching others.
//
// After each physics step, every active component on either object that derives from this hears
// of contacts that began or ended in that step. Triggers hear of any collider entering them
// (static and kinematic ones too); solid pairs are heard when at least one is on a dynamic body.
// A collider disabled or destroyed while touching ends its contacts at once. Objects being
// destroyed hear nothing more.

#include "engine/physics/Collision.h"

namespace Engine {

class Collider;

class ContactListener {
public:
    virtual ~ContactListener() = default;

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    /// `other` entered one of this object's triggers, or this object entered its trigger.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace Engine
