#pragma once
// The physics world on Bullet. This header names no Bullet type: the runtime creates the world
// through `CreateBulletPhysicsWorld`.

#include <memory>

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

std::unique_ptr<PhysicsWorld> CreateBulletPhysicsWorld();

}  // namespace Engine
