// Runs without physics: which world a runtime gets for the backend it names, and what the null
// world does with colliders and bodies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/BackendTable.h"
#include "tests/engine/services/ScopedBackends.h"

namespace {

using Engine::LogSeverity;
using Engine::Physics;
using Engine::Vector3;

// Each test builds a runtime for a named backend, puts a box and a body in its world, and tells
// whether physics runs by casting one ray at the box. The casts and overlaps are static calls that
// name no runtime, so the runtime is held in a local while they are asked. Logging is captured
// from before the runtime exists, because the counts must cover its creation as well as what
// follows.
constexpr const char* kOff = "Physics is off";

std::unique_ptr<Engine::Runtime> RuntimeWith(const std::string& physicsBackend) {
    Engine::RuntimeConfig config;
    config.fixedFrameSeconds = 0.1;
    config.physicsBackend = physicsBackend;
    return std::make_unique<Engine::Runtime>(config);
}

// A box one unit ahead on the ray along +z, and a falling body above it.
Engine::Rigidbody* BoxAndFallingBody(Engine::Runtime& runtime) {
    Engine::SceneObject* box = runtime.World().CreateObject("Box");
    box->transform.SetPosition({0, 0, 5});
    box->AddComponent<Engine::BoxCollider>();
    // Ten units up, the ball is clear of the ray along +z, so only the box can answer
    // RayHitsTheBox.
    Engine::SceneObject* ball = runtime.World().CreateObject("Ball");
    ball->transform.SetPosition({0, 10, 0});
    ball->AddComponent<Engine::BoxCollider>();
    return ball->AddComponent<Engine::Rigidbody>();
}

bool RayHitsTheBox() {
    Engine::RaycastHit hit;
    return Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit);
}

TEST(NullPhysicsWorldTest, TheNamedBackendOrTheFirstRegisteredOrNone) {
    using Worlds = std::vector<Engine::Backend<Engine::PhysicsWorld>>;
    // Copied by value before any case runs: ScopedBackends works on this same list, so a reference
    // would not keep the full set for the later cases.
    const Worlds registered = Engine::RegisteredBackends().physicsWorlds;
    struct Case {
        const char* asked;
        Worlds worlds;
        bool physicsOn;
        const char* error;  // "" when none is logged
    };
    // Asking for 'null' is a valid choice and logs no error; a name that is not in the list, such
    // as 'rapid', also leaves physics off but logs exactly one.
    const Case cases[] = {
        {"", registered, true, ""},
        {"bullet", registered, true, ""},
        {"null", registered, false, ""},
        {"", {}, false, ""},
        {"rapid", registered, false,
         "The physics backend 'rapid' is not registered; the registered ones are: bullet null."},
        {"bullet",
         {},
         false,
         "The physics backend 'bullet' is not registered, nor is any other: call "
         "Engine::RegisterBackends() first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("asked for '") + c.asked + "', " +
                     std::to_string(c.worlds.size()) + " registered");
        // Declared before the capture and the runtime, so at the end of each case the runtime is
        // destroyed first and this last.
        EngineTest::ScopedBackends<Engine::PhysicsWorld> worlds(
            Engine::RegisteredBackends().physicsWorlds, c.worlds);
        Engine::LogCapture log;
        const auto runtime = RuntimeWith(c.asked);
        BoxAndFallingBody(*runtime);
        EXPECT_EQ(RayHitsTheBox(), c.physicsOn);
        EXPECT_EQ(log.Count(LogSeverity::Info), c.physicsOn ? 0u : 1u);
        EXPECT_EQ(log.Contains(LogSeverity::Info, kOff), !c.physicsOn);
        if (*c.error == '\0') {
            EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
        } else {
            ASSERT_EQ(log.Count(LogSeverity::Error), 1u);
            EXPECT_TRUE(log.Contains(LogSeverity::Error, c.error));
        }
    }
}

TEST(NullPhysicsWorldTest, QueriesFindNothingAndBodiesStayWhereTheyArePut) {
    Engine::LogCapture log;
    const auto runtime = RuntimeWith("null");
    Engine::Rigidbody* body = BoxAndFallingBody(*runtime);
    // Neither this velocity nor the change added next is kept by the null world: Velocity().z
    // reads 0 below, not 3.
    body->SetVelocity({0, 0, 3});
    body->AddForce({5, 0, 0}, Engine::ForceMode::VelocityChange);
    runtime->Tick(10);

    EXPECT_EQ(body->GetTransform().Position().y, 10.0f) << "gravity does nothing";
    EXPECT_EQ(body->Velocity().z, 0.0f);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_FALSE(RayHitsTheBox());
    EXPECT_TRUE(Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}).empty());
    std::vector<Engine::Collider*> touching;
    // The box reaches only half a unit from its centre to each face and lies wholly inside this
    // ball, so 0 cannot be a near miss.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 2, touching), 0u);
    EXPECT_TRUE(Physics::AllColliders().empty());

    // Moving a body that is not simulated places its object.
    body->MovePosition({1, 2, 3});
    EXPECT_EQ(body->GetTransform().Position().x, 1.0f);
    EXPECT_EQ(log.Count(LogSeverity::Info), 1u) << "physics is off, said once";
}

}  // namespace
