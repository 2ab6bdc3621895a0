// Hinges, sliders and fixed joints on simulated bodies: limits, motors, breaking, and bodies that
// come and go.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/RuntimeFixture.h"

namespace {

using Engine::Rigidbody;
using Engine::SceneObject;
using Engine::Vector3;

// Pushes its object's body through its centre every physics step.
class Pusher : public Engine::Component {
public:
    Vector3 force{};
    Vector3 torque{};

protected:
    void OnPhysicsStep() override {
        auto* body = GetComponent<Rigidbody>();
        body->AddForce(force);
        body->AddTorque(torque);
    }
};

class JointTest : public EngineTest::RuntimeFixture {
protected:
    // A 1 kg box body of `size`, offset by `center` from its object's origin.
    Rigidbody* Body(const std::string& name, const Vector3& position, const Vector3& size,
                    const Vector3& center = {}) {
        SceneObject* object = World().CreateObject(name);
        object->transform.SetPosition(position);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->size = size;
        box->center = center;
        box->SetEnabled(false);
        box->SetEnabled(true);
        return object->AddComponent<Rigidbody>();
    }
    // A door 1 wide and 2 high whose hinge side is at its object's origin.
    Rigidbody* Door() {
        Rigidbody* body = Body("Door", {0, 1, 0}, {1, 2, 0.1f}, {0.5f, 0, 0});
        body->useGravity = false;
        return body;
    }
};

TEST_F(JointTest, HingeStopsAtItsLimitsAndReportsItsAngle) {
    struct Case {
        float torque;
        float angle;
    };
    for (const Case c : {Case{5, 60}, Case{-5, -20}}) {
        Rigidbody* door = Door();
        auto* hinge = door->Owner().AddComponent<Engine::HingeJoint>();
        hinge->useLimits = true;
        hinge->minAngle = -20;
        hinge->maxAngle = 60;
        door->Owner().AddComponent<Pusher>()->torque = {0, c.torque, 0};
        Tick(20);  // 2 s: long enough to reach either limit and settle
        EXPECT_TRUE(hinge->IsJoined());
        EXPECT_NEAR(hinge->Angle(), c.angle, 2.0f) << "pushed by " << c.torque;
        // The angle turns the object as a rotation about the axis would.
        const Engine::Quaternion expected = Engine::Quaternion::AngleAxis(c.angle, Vector3::Up());
        EXPECT_LT(Engine::Quaternion::Angle(door->GetTransform().Rotation(), expected), 2.0f);
        // The hinge side stays put while the door turns about it.
        EXPECT_LT(Vector3::Distance(door->GetTransform().Position(), {0, 1, 0}), 0.02f);
        World().DestroyNow(&door->Owner());
    }
}

TEST_F(JointTest, HingeMotorDrivesTowardItsTargetSpeed) {
    Rigidbody* door = Door();
    auto* hinge = door->Owner().AddComponent<Engine::HingeJoint>();
    hinge->useMotor = true;
    hinge->motorTargetVelocity = 45;
    hinge->motorForce = 50;
    Tick(4);
    EXPECT_NEAR(door->AngularVelocity().y * 57.2958f, 45.0f, 1.0f);
    EXPECT_NEAR(hinge->Angle(), 45.0f * 0.4f, 4.0f);
    hinge->useMotor = false;  // read again every step: the door swings on freely
    Tick(2);
    EXPECT_GT(hinge->Angle(), 25.0f);
}

TEST_F(JointTest, SliderStaysOnItsAxisWithinItsRange) {
    Rigidbody* drawer = Body("Drawer", {0, 1, 0}, {0.5f, 0.2f, 0.5f});
    drawer->GetTransform().SetEulerAngles({0, 90, 0});  // local x now points along world -z
    auto* slider = drawer->Owner().AddComponent<Engine::SliderJoint>();
    slider->minDistance = 0;
    slider->maxDistance = 0.4f;
    // Gravity and a push that is mostly off the axis.
    auto* pusher = drawer->Owner().AddComponent<Pusher>();
    pusher->force = {3, 2, -1};
    Tick(10);
    EXPECT_NEAR(slider->Position(), 0.4f, 0.02f);
    const Vector3 p = drawer->GetTransform().Position();
    EXPECT_NEAR(p.x, 0, 0.01f);
    EXPECT_NEAR(p.y, 1, 0.01f);
    EXPECT_NEAR(p.z, -0.4f, 0.02f);
    EXPECT_NEAR(drawer->GetTransform().EulerAngles().y, 90, 1.0f) << "it does not turn";
    pusher->force = {0, 0, 1};
    Tick(10);
    EXPECT_NEAR(slider->Position(), 0.0f, 0.02f);
}

TEST_F(JointTest, FixedJointHoldsUntilTheLoadPassesItsBreakForce) {
    struct Case {
        float breakForce;
        bool breaks;
    };
    // The body weighs 9.81 N.
    const Case cases[] = {{std::numeric_limits<float>::infinity(), false}, {30, false}, {5, true}};
    for (const Case& c : cases) {
        Rigidbody* body = Body("Lamp", {0, 3, 0}, {0.2f, 0.2f, 0.2f});
        auto* joint = body->Owner().AddComponent<Engine::FixedJoint>();
        joint->anchor = {0, 0.1f, 0};
        joint->breakForce = c.breakForce;
        Tick(10);
        EXPECT_EQ(joint->IsBroken(), c.breaks) << c.breakForce;
        EXPECT_EQ(joint->IsJoined(), !c.breaks) << c.breakForce;
        EXPECT_EQ(body->GetTransform().Position().y < 2.5f, c.breaks) << c.breakForce;
        World().DestroyNow(&body->Owner());
    }
}

TEST_F(JointTest, FixedJointCarriesItsBodyWithTheConnectedOne) {
    Rigidbody* cart = Body("Cart", {0, 5, 0}, {1, 1, 1});
    Rigidbody* load = Body("Load", {0, 6, 0}, {0.5f, 0.5f, 0.5f});
    auto* joint = load->Owner().AddComponent<Engine::FixedJoint>();
    joint->connectedBody = cart;
    Tick(5);
    EXPECT_LT(cart->GetTransform().Position().y, 4.0f) << "they fall";
    EXPECT_NEAR(load->GetTransform().Position().y - cart->GetTransform().Position().y, 1.0f, 0.02f);
}

TEST_F(JointTest, JointsLetGoOfBodiesThatGoAway) {
    Rigidbody* frame = Body("Frame", {0, 1, 0}, {0.2f, 2, 0.2f});
    frame->isKinematic = true;
    Rigidbody* door = Door();
    door->GetTransform().SetPosition({0.2f, 1, 0});
    auto* hinge = door->Owner().AddComponent<Engine::HingeJoint>();
    hinge->connectedBody = frame;
    Tick();
    ASSERT_TRUE(hinge->IsJoined());

    // Its own body disabled and back: it joins again, with the same rest pose.
    door->SetVelocity({0, 0, 1});
    Tick();
    const float angle = hinge->Angle();
    door->SetEnabled(false);
    EXPECT_FALSE(hinge->IsJoined());
    door->SetEnabled(true);
    Tick();
    EXPECT_TRUE(hinge->IsJoined());
    EXPECT_NEAR(hinge->Angle(), angle, 1.0f);

    // The connected body destroyed: the joint is gone for good and the door is free.
    World().DestroyNow(&frame->Owner());
    EXPECT_FALSE(hinge->IsJoined());
    door->useGravity = true;
    Tick(5);
    EXPECT_FALSE(hinge->IsJoined());
    EXPECT_LT(door->GetTransform().Position().y, 0);

    // A joint whose own body is destroyed waits harmlessly; the joint itself can go too.
    World().DestroyNow(door);
    Tick();
    EXPECT_FALSE(hinge->IsJoined());
    World().DestroyNow(hinge);
    Tick();
}

TEST_F(JointTest, JointsAndBodySettingsCopyWithTheirObjects) {
    if (!Engine::Types().Contains("ObjectTemplate")) {
        Engine::RegisterEngineTypes(Engine::Types());
    }
    World().CreateScene("Room");
    Rigidbody* frame = Body("Frame", {0, 1, 0}, {0.2f, 2, 0.2f});
    frame->isKinematic = true;
    Rigidbody* door = Door();
    door->constraints.freezeRotationX = true;
    auto* hinge = door->Owner().AddComponent<Engine::HingeJoint>();
    hinge->connectedBody = frame;
    hinge->useLimits = true;
    hinge->maxAngle = 80;
    SceneObject* copy = Engine::Instantiate(door->Owner());
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Engine::HingeJoint>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->connectedBody, frame) << "a body outside the copy stays the same";
    EXPECT_EQ(copied->maxAngle, 80);
    EXPECT_GE(copied->breakForce, std::numeric_limits<float>::max()) << "still unbreakable";
    EXPECT_TRUE(copy->GetComponent<Rigidbody>()->constraints.freezeRotationX);
    Tick();
    EXPECT_TRUE(hinge->IsJoined());
    EXPECT_TRUE(copied->IsJoined());
}

}  // namespace
