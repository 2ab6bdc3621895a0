#pragma once
// The physics world on Bullet. This header names no Bullet type: RegisterBackends lists
// `CreateBulletPhysicsWorld` in the backend table, where the runtime finds it.

#include <memory>

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

std::unique_ptr<PhysicsWorld> CreateBulletPhysicsWorld();

}  // namespace Engine
