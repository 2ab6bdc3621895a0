// Driving rigid bodies: force modes, torques, frozen axes, kinematic moves, centre of mass, sleep.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/RuntimeFixture.h"

namespace {

using Engine::ForceMode;
using Engine::Rigidbody;
using Engine::SceneObject;
using Engine::Vector3;

// Each test builds bodies in the fixture's world and then moves time on in one of two ways. Step()
// runs a single physics step of kStep, for checks on what one step does. Tick() runs whole frames;
// the expected values below treat a tick as 0.1 s, so 1 m/s for five ticks gives 0.5 m.
class PhysicsBodyTest : public EngineTest::RuntimeFixture {
protected:
    static constexpr float kStep = 0.02f;  // the default fixed step

    // Gravity and angular drag are off so that the expected speeds follow from the applied forces
    // alone; tests that need gravity turn it on themselves. The collider keeps its default size, a
    // unit box, which the inertia and contact figures in the tests rely on.
    Rigidbody* Body(const std::string& name, const Vector3& position, float mass = 1) {
        SceneObject* object = World().CreateObject(name);
        object->transform.SetPosition(position);
        object->AddComponent<Engine::BoxCollider>();
        auto* body = object->AddComponent<Rigidbody>();
        body->mass = mass;
        body->useGravity = false;
        body->angularDrag = 0;
        return body;
    }
    // The box is 1 high and centred at y = -0.5, so its top lies at y = 0 and a unit crate at y =
    // 0.5 just touches it.
    void Floor() {
        SceneObject* floor = World().CreateObject("Floor");
        floor->transform.SetPosition({0, -0.5f, 0});
        auto* box = floor->AddComponent<Engine::BoxCollider>();
        box->size = {10, 1, 10};
        // The size was changed after the collider had been added, so it is switched off and on to
        // join the physics world again with the new box.
        box->SetEnabled(false);
        box->SetEnabled(true);
    }
    // Runs exactly one physics step.
    static void Step() { Engine::Physics::World()->Step(kStep); }
};

TEST_F(PhysicsBodyTest, ForceModesScaleByMassAndStepAsNamed) {
    struct Case {
        ForceMode mode;
        bool torque;
        float expected;  // the speed after one step from rest, for 10 along x on a 2 kg body
    };
    // Worked through for a step of 0.02 s: the forces give 0.1, 0.2, 5 and 10 m/s, the torques
    // 0.6, 0.2, 30 and 10 rad/s. The two acceleration-like modes ignore mass and inertia. The
    // inertia is m/12 * (1 + 1) = 2/6 = 1/3, hence the factor of 3.
    const Case cases[] = {
        {ForceMode::Force, false, 10 / 2.0f * kStep},
        {ForceMode::Acceleration, false, 10 * kStep},
        {ForceMode::Impulse, false, 10 / 2.0f},
        {ForceMode::VelocityChange, false, 10},
        // Turning: the unit box of 2 kg has a moment of inertia of 1/3 about each axis.
        {ForceMode::Force, true, 10 * 3.0f * kStep},
        {ForceMode::Acceleration, true, 10 * kStep},
        {ForceMode::Impulse, true, 10 * 3.0f},
        {ForceMode::VelocityChange, true, 10},
    };
    for (const Case& c : cases) {
        Rigidbody* body = Body("Crate", {0, 0, 0}, 2);
        if (c.torque) {
            body->AddTorque({10, 0, 0}, c.mode);
        } else {
            body->AddForce({10, 0, 0}, c.mode);
        }
        Step();
        const Vector3 v = c.torque ? body->AngularVelocity() : body->Velocity();
        // The tolerance is a thousandth of the expected value, because the speeds range from 0.1
        // to 30 and one absolute bound would not suit them all.
        EXPECT_NEAR(v.x, c.expected, c.expected * 1e-3f)
            << "mode " << static_cast<int>(c.mode) << (c.torque ? " torque" : " force");
        // No force is added before this second step, so a force that was not cleared after the
        // first would show up as a higher speed.
        Step();
        const Vector3 after = c.torque ? body->AngularVelocity() : body->Velocity();
        EXPECT_NEAR(after.x, c.expected, c.expected * 1e-3f) << "a force lasts one step";
        // The next case puts its crate at the same spot, where a leftover body would overlap it
        // and disturb the speeds.
        World().DestroyNow(&body->Owner());
    }
}

TEST_F(PhysicsBodyTest, ForceAtAPointAlsoTurns) {
    Rigidbody* body = Body("Crate", {0, 0, 0}, 2);
    body->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    Step();
    // The impulse of 1 on 2 kg gives 0.5 m/s. The arm (1, 0, 0) crossed with (0, 0, 1) is (0, -1,
    // 0), and dividing by the inertia of 1/3 gives the -3 rad/s below.
    EXPECT_NEAR(body->Velocity().z, 0.5f, 1e-4f);
    // Pushing +z at +x turns it about -y, by the arm's cross product.
    EXPECT_NEAR(body->AngularVelocity().y, -3.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, ConstraintsFreezeTheirAxesAndMayChangeAnyTime) {
    Rigidbody* body = Body("Puck", {0, 5, 0});
    body->useGravity = true;
    body->constraints.freezePositionY = true;
    body->constraints.freezeRotationX = true;
    body->constraints.freezeRotationZ = true;
    // A velocity change ignores mass, so the puck slides at 1 m/s along x and z and covers 0.5 m
    // on each in the five ticks.
    body->AddForce({1, 0, 1}, ForceMode::VelocityChange);
    body->SetAngularVelocity({1, 1, 1});
    Tick(5);
    EXPECT_NEAR(body->GetTransform().Position().y, 5.0f, 1e-5f) << "no fall";
    EXPECT_NEAR(body->GetTransform().Position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(body->GetTransform().Position().z, 0.5f, 1e-3f);
    const Vector3 w = body->AngularVelocity();
    EXPECT_NEAR(w.x, 0, 1e-5f);
    EXPECT_NEAR(w.y, 1, 1e-3f);
    EXPECT_NEAR(w.z, 0, 1e-5f);

    // Gravity has been on all along, so lifting the constraint is enough to start the fall. In 0.2
    // s at 9.81 m/s² that is about 0.2 m, well past the 0.1 m asked for.
    body->constraints.freezePositionY = false;
    Tick(2);
    EXPECT_LT(body->GetTransform().Position().y, 4.9f) << "falls once freed";
}

TEST_F(PhysicsBodyTest, KinematicMovesHaveVelocityAndPush) {
    Rigidbody* pusher = Body("Pusher", {0, 0, 0});
    pusher->isKinematic = true;
    Rigidbody* crate = Body("Crate", {1.2f, 0, 0});
    for (int step = 1; step <= 25; ++step) {
        // The target moves on by 0.04 m per step of 0.02 s and ends at 25 * 0.04 = 1 m. The boxes
        // start 0.2 m apart, and at the end the pusher's front face is at 1.5, so the crate's
        // centre must be near 2 or beyond.
        pusher->MovePosition({step * 0.04f, 0, 0});  // 2 m/s
        Step();
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(pusher->Velocity().x, 2.0f, 1e-3f) << "read back after the step";
    EXPECT_GT(crate->GetTransform().Position().x, 1.9f) << "pushed out of the way";
    Step();
    EXPECT_NEAR(pusher->Velocity().x, 0.0f, 1e-4f) << "standing still without a move";

    // Turning likewise: 1 degree in a step of 0.02 s.
    pusher->MoveRotation(Engine::Quaternion::AngleAxis(1, Vector3::Up()));
    Step();
    // One degree is 0.01745 rad, and over 0.02 s that makes 0.8727 rad/s. Angular velocity is in
    // radians while EulerAngles is in degrees.
    EXPECT_NEAR(pusher->AngularVelocity().y, 0.8727f, 1e-3f);
    EXPECT_NEAR(pusher->GetTransform().EulerAngles().y, 1.0f, 1e-3f);

    // Moving the transform is a jump: no velocity, nothing pushed along the way.
    pusher->GetTransform().SetPosition({-5, 0, 0});
    Step();
    EXPECT_NEAR(pusher->Velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(pusher->GetTransform().Position().x, -5.0f, 1e-4f);
}

TEST_F(PhysicsBodyTest, CenterOfMassIsTheMiddleOfTheColliders) {
    Rigidbody* body = Body("Dumbbell", {0, 1, 0});
    auto* second = body->Owner().AddComponent<Engine::BoxCollider>();
    // As with the floor, the collider is switched off and on after its centre changes so that the
    // body takes it into account. Equal boxes at local x = 0 and x = 2 put the middle at x = 1.
    second->center = {2, 0, 0};
    second->SetEnabled(false);
    second->SetEnabled(true);
    EXPECT_NEAR(Vector3::Distance(body->CenterOfMass(), {1, 1, 0}), 0, 1e-4f);
    // It spins about that middle, and the object turns about it too.
    body->SetAngularVelocity({0, 3.14159265f, 0});
    Tick(10);  // half a turn
    EXPECT_NEAR(Vector3::Distance(body->CenterOfMass(), {1, 1, 0}), 0, 1e-2f);
    // The object's origin starts 1 to the left of the centre of mass, so half a turn carries it to
    // 1 on the right, from x = 0 to x = 2.
    EXPECT_NEAR(Vector3::Distance(body->GetTransform().Position(), {2, 1, 0}), 0, 2e-2f);
}

TEST_F(PhysicsBodyTest, RestingBodiesSleepAndWake) {
    Floor();
    Rigidbody* crate = Body("Crate", {0, 0.5f, 0});
    crate->useGravity = true;
    EXPECT_FALSE(crate->IsSleeping());
    Tick(40);
    EXPECT_TRUE(crate->IsSleeping());
    crate->WakeUp();
    EXPECT_FALSE(crate->IsSleeping());
}

TEST_F(PhysicsBodyTest, ABodyTurnedDynamicWhereItRestsLandsOnWhatIsUnderIt) {
    Floor();
    Rigidbody* crate = Body("Crate", {0, 0.5f, 0});
    crate->isKinematic = true;
    crate->useGravity = true;
    crate->SetEnabled(false);  // joins as kinematic: no pair with the floor forms
    crate->SetEnabled(true);
    Tick(2);
    crate->isKinematic = false;
    // The lowest height over all ticks is kept, not just the last one, because a crate that sank
    // and was pushed back up would end at the right height. Starting at 1, above the resting 0.5,
    // lets the first tick set it.
    float lowest = 1;
    for (int i = 0; i < 10; ++i) {
        Tick();
        lowest = std::min(lowest, crate->GetTransform().Position().y);
    }
    EXPECT_GT(lowest, 0.495f) << "it does not sink into the floor before finding it";
}

}  // namespace
