// Contact and trigger notifications after physics steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/RuntimeFixture.h"

namespace {

using Engine::BoxCollider;
using Engine::Collider;
using Engine::Collision;
using Engine::Rigidbody;
using Engine::SceneObject;
using Engine::Vector3;

// Writes down what its object hears, as "enter Other" / "exit Other" (triggers) and
// "hit Other" / "part Other" (collisions); also into `copy`, which may outlive it.
class Listener : public Engine::Component, public Engine::ContactListener {
public:
    std::vector<std::string> heard;
    // Not owned. The target must outlive this component, since it is written on every event while
    // set.
    std::vector<std::string>* copy = nullptr;
    // Set on enter and left alone on exit, so it still describes the last hit after the objects
    // part.
    Collision lastHit;

    void OnCollisionEnter(const Collision& c) override {
        Note("hit " + c.object->name);
        lastHit = c;
    }
    void OnCollisionExit(const Collision& c) override { Note("part " + c.object->name); }
    void OnTriggerEnter(Collider& other) override { Note("enter " + other.Owner().name); }
    void OnTriggerExit(Collider& other) override { Note("exit " + other.Owner().name); }

private:
    void Note(const std::string& event) {
        heard.push_back(event);
        if (copy != nullptr) {
            copy->push_back(event);
        }
    }
};

// Moves its object along x every physics step, through its body or its transform.
class Mover : public Engine::Component {
public:
    float speed = 5;

protected:
    void OnPhysicsStep() override {
        const Vector3 next =
            GetTransform().Position() + Vector3{speed * Engine::Time::DeltaTime(), 0, 0};
        // Looked up on each step, so a body may be added before or after this component.
        if (auto* body = GetComponent<Rigidbody>()) {
            body->MovePosition(next);
        } else {
            GetTransform().SetPosition(next);
        }
    }
};

using Heard = std::vector<std::string>;

class ContactTest : public EngineTest::RuntimeFixture {
protected:
    BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size,
                     bool trigger = false) {
        SceneObject* object = World().CreateObject(name);
        object->transform.SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        // Size and trigger flag are written after AddComponent, so the box is switched off and on
        // again once they hold their final values.
        box->SetEnabled(false);
        box->SetEnabled(true);
        return box;
    }
    // The listener sits on the owning object, not on the collider, so it hears for other colliders
    // of that object as well.
    static Listener* Listen(Collider* collider) {
        return collider->Owner().AddComponent<Listener>();
    }
};

TEST_F(ContactTest, MoversPassingThroughATriggerEnterAndExit) {
    struct Case {
        const char* mover;
        bool kinematicBody;
        bool moverIsTrigger;
    };
    // A kinematic body moved through its body; a detector trigger moved by its transform.
    const Case cases[] = {{"Cart", true, false}, {"Detector", false, true}};
    for (const Case& c : cases) {
        Listener* zone = Listen(Box("Zone", {0, 0, 0}, {1, 1, 1}, true));
        BoxCollider* mover = Box(c.mover, {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, c.moverIsTrigger);
        if (c.kinematicBody) {
            mover->Owner().AddComponent<Rigidbody>()->isKinematic = true;
        }
        Listener* self = Listen(mover);
        mover->Owner().AddComponent<Mover>();
        // The counts add up to 3, 5 and 9 ticks, chosen to fall before the entry, between entry
        // and exit, and after the exit. A change of speed, sizes or tick length means working them
        // out again.
        Tick(3);  // at 5 m/s the faces meet after 2.25 m, at 0.45 s
        EXPECT_EQ(zone->heard, Heard{}) << c.mover;
        Tick(2);
        EXPECT_EQ(zone->heard, Heard{"enter " + std::string(c.mover)}) << c.mover;
        EXPECT_EQ(self->heard, Heard{"enter Zone"}) << c.mover;
        Tick(4);  // and part after 3.75 m, at 0.75 s
        EXPECT_EQ(zone->heard,
                  (Heard{"enter " + std::string(c.mover), "exit " + std::string(c.mover)}))
            << c.mover;
        EXPECT_EQ(self->heard, (Heard{"enter Zone", "exit Zone"})) << c.mover;
        // Both objects go at once, so the second case does not meet the first zone, which would
        // sit at the same place.
        World().DestroyNow(&zone->Owner());
        World().DestroyNow(&mover->Owner());
    }
}

TEST_F(ContactTest, ContactsEndWhenAColliderGoesWhileTouching) {
    Listener* zone = Listen(Box("Zone", {0, 0, 0}, {2, 2, 2}, true));
    // The cart starts inside the zone, so the first step already reports the contact.
    BoxCollider* cart = Box("Cart", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    cart->Owner().AddComponent<Rigidbody>()->isKinematic = true;
    Listener* self = Listen(cart);
    // The listener dies with the cart, so its own record cannot be read afterwards; this copy
    // survives it.
    Heard cartHeard;
    self->copy = &cartHeard;
    Tick();
    ASSERT_EQ(zone->heard, Heard{"enter Cart"});

    cart->SetEnabled(false);
    // No tick lies in between: disabling the collider delivers the exit inside the call itself.
    EXPECT_EQ(zone->heard, (Heard{"enter Cart", "exit Cart"})) << "at once";
    EXPECT_EQ(self->heard, (Heard{"enter Zone", "exit Zone"})) << "its object hears it too";
    cart->SetEnabled(true);
    Tick();
    EXPECT_EQ(zone->heard.back(), "enter Cart");

    // Unlike DestroyNow, this leaves the cart and its contact in place until the frame ends.
    World().Destroy(&cart->Owner());
    EXPECT_EQ(zone->heard.back(), "enter Cart") << "destruction waits for the end of the frame";
    Tick();
    EXPECT_EQ(zone->heard.back(), "exit Cart");
    EXPECT_EQ(cartHeard.back(), "enter Zone") << "an object being destroyed hears nothing";
    Tick();
    // Enter, exit, enter, exit: the extra tick must not report the lost contact a second time.
    EXPECT_EQ(zone->heard.size(), 4u);
}

TEST_F(ContactTest, AFallingBodyHitsTheFloorOnceAndRests) {
    // Centred at -0.5 with height 1, the floor has its top at y = 0. The crate's underside starts
    // at 2, which gives the 2 m fall.
    Listener* floor = Listen(Box("Floor", {0, -0.5f, 0}, {10, 1, 10}));
    BoxCollider* crate = Box("Crate", {0, 2.5f, 0}, {1, 1, 1});
    auto* body = crate->Owner().AddComponent<Rigidbody>();
    Listener* self = Listen(crate);
    // A kinematic body and a static one beside each other never report: neither is dynamic.
    Listener* lift = Listen(Box("Lift", {3, 0.5f, 0}, {1, 1, 1}));
    lift->Owner().AddComponent<Rigidbody>()->isKinematic = true;
    Tick(30);
    // One entry after thirty ticks shows that resting contact is not reported again and that the
    // crate does not bounce off.
    EXPECT_EQ(self->heard, Heard{"hit Floor"});
    EXPECT_EQ(floor->heard, Heard{"hit Crate"});
    EXPECT_EQ(lift->heard, Heard{});
    // It fell 2 m: about 6.3 m/s when it met the floor.
    EXPECT_NEAR(self->lastHit.relativeSpeed, 6.3f, 0.5f);
    EXPECT_NEAR(self->lastHit.normal.y, 1.0f, 1e-3f) << "from the floor toward the crate";
    // Each side gets the normal pointing toward itself, so the two are opposite.
    EXPECT_NEAR(floor->lastHit.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(self->lastHit.point.y, 0.0f, 0.05f);
    // The collision names the other side's body: the floor sees the crate's, while the crate sees
    // null because the floor has none.
    EXPECT_EQ(floor->lastHit.rigidbody, body);
    EXPECT_EQ(self->lastHit.rigidbody, nullptr);

    // VelocityChange disregards mass, so the crate leaves at 8 m/s upward and is clear of the
    // floor within three ticks.
    body->AddForce({0, 8, 0}, Engine::ForceMode::VelocityChange);
    Tick(3);
    EXPECT_EQ(self->heard, (Heard{"hit Floor", "part Floor"}));
}

TEST_F(ContactTest, ATriggerOnABodyFollowsItWithoutBeingSolid) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    BoxCollider* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    auto* reach = crate->Owner().AddComponent<Engine::SphereCollider>();
    // The sphere reaches 1 m below the box's underside. Were it solid, the crate would rest at y =
    // 1.5 instead of 0.5.
    reach->radius = 1.5f;
    reach->isTrigger = true;
    reach->SetEnabled(false);
    reach->SetEnabled(true);
    crate->Owner().AddComponent<Rigidbody>();
    Listener* self = Listen(crate);
    Tick(30);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f) << "rests on its box";
    // The order follows from the sizes: the larger sphere meets the floor before the box does.
    EXPECT_EQ(self->heard, (Heard{"enter Floor", "hit Floor"})) << "not its own box";
}

TEST_F(ContactTest, ListenersMayDestroyWhatTheyHearOf) {
    // Removes every ball that enters it, while the same step has more to report of the balls.
    class Trap : public Engine::Component, public Engine::ContactListener {
    public:
        void OnTriggerEnter(Collider& other) override {
            if (other.Owner().name == "Ball") {
                // Destroys the ball in the middle of the notifications, which is the point of the
                // test: events still waiting may refer to a collider that is gone.
                Engine::SceneWorld::Get().DestroyNow(&other.Owner());
            }
        }
    };
    BoxCollider* trap = Box("Trap", {0, 0, 0}, {4, 1, 4}, true);
    trap->Owner().AddComponent<Trap>();
    // Same place and size as the trap, so both triggers overlap the same balls, and each other, in
    // one step.
    Listener* zone = Listen(Box("Zone", {0, 0, 0}, {4, 1, 4}, true));
    // Spaced 1 m apart and 0.2 wide, the balls do not touch one another, yet all lie within both
    // triggers.
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        Box("Ball", {x, 0, 0}, {0.2f, 0.2f, 0.2f});
    }
    Tick();
    // Whichever trigger hears first, the zone never hears a ball leave that it did not hear come.
    int inside = 0;
    for (const std::string& event : zone->heard) {
        // Counts balls heard entering minus those heard leaving; other events, such as the trap's,
        // add 0. Going below zero would mean an exit without its enter.
        inside += event == "enter Ball" ? 1 : event == "exit Ball" ? -1 : 0;
        EXPECT_GE(inside, 0);
    }
    // A ball the zone did hear enter must also be heard leaving once it is destroyed.
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(std::count(zone->heard.begin(), zone->heard.end(), "enter Trap"), 1);
    // The trap and the zone remain, so all three balls were caught and their colliders dropped
    // within the single tick.
    EXPECT_EQ(Engine::Physics::AllColliders().size(), 2u);
}

}  // namespace
