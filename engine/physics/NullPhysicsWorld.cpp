/*
 * Logs a line on construction to say that physics is off.
 */
#include "engine/physics/NullPhysicsWorld.h"

#include "engine/core/Log.h"

namespace Engine {

NullPhysicsWorld::NullPhysicsWorld() {
    Log::Info("Physics is off: ray casts hit nothing and bodies do not move.");
}

}  // namespace Engine
