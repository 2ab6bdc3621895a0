// Instantiating templates and copying live objects into the running world.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "tests/engine/RuntimeFixture.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace {

using namespace ContentTest;

// Instantiates the Props/Lantern template of the "good" folder, copies the live object made from
// it, and checks hierarchy, hooks, references and logged errors. SetUp registers the types first,
// then starts the base fixture, and only then loads the template through Assets().
class ContentInstantiateTest : public EngineTest::RuntimeFixture {
protected:
    void SetUp() override {
        RegisterTestTypes();
        RuntimeFixture::SetUp();
        lantern = Assets().Load<ObjectTemplate>("Props/Lantern");
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // lantern without checking it.
        ASSERT_NE(lantern, nullptr);
    }
    std::filesystem::path ContentRoot() const override { return DataDir("good"); }

    ObjectTemplate* lantern = nullptr;
};

TEST_F(ContentInstantiateTest, TemplateBuildsIntoTheActiveSceneAndRunsHooks) {
    Scene& scene = World().CreateScene("Test");
    SceneObject* first = Instantiate(*lantern);
    SceneObject* second = Instantiate(*lantern);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name, "Lantern");
    EXPECT_EQ(first->GetScene(), &scene);
    EXPECT_EQ(scene.Roots().size(), 2u);

    Lamp* lamp = first->GetComponent<Lamp>();
    Door* door = first->GetComponent<Door>();
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(door, nullptr);
    // Instantiating runs OnCreate exactly once; building alone leaves the count at 0, as the load
    // tests check.
    EXPECT_EQ(lamp->createCount, 1);
    EXPECT_FLOAT_EQ(lamp->intensity, 3.0f);
    EXPECT_EQ(door->lamp.Get(), lamp);
    EXPECT_EQ(door->target.Get(), &first->transform.Child(0)->Owner());
    // References are resolved per instance, so the second door points at its own lamp.
    EXPECT_NE(second->GetComponent<Door>()->lamp.Get(), lamp);

    SceneObject* holder = World().CreateObject("Holder");
    SceneObject* child = Instantiate(*lantern, &holder->transform);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform.Parent(), &holder->transform);
}

TEST_F(ContentInstantiateTest, CopyOfALiveObjectRepointsInternalReferencesOnly) {
    World().CreateScene("Test");
    SceneObject* outside = World().CreateObject("Outside");
    Lamp* outsideLamp = outside->AddComponent<Lamp>();
    SceneObject* parent = World().CreateObject("Parent");
    parent->transform.SetLocalPosition({10, 0, 0});
    SceneObject* original = Instantiate(*lantern, &parent->transform);
    ASSERT_NE(original, nullptr);
    original->transform.SetLocalPosition({1, 2, 3});
    original->tag = "Light";
    Door* door = original->GetComponent<Door>();
    // One reference into the copied object and one out of it: the copy must repoint the first to
    // its own lamp and leave the second as it is.
    door->lamps = {original->GetComponent<Lamp>(), outsideLamp};
    door->sequence = Assets().Load<Sequence>("Sequences/Intro");
    auto say = std::make_unique<SayStep>();
    say->line = "boo";
    // The door owns its step through a unique_ptr, so the copy needs a new SayStep with the same
    // line, not the same pointer.
    door->step = std::move(say);
    door->SetEnabled(false);

    SceneObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->name, "Lantern");
    EXPECT_EQ(copy->tag, "Light");
    EXPECT_EQ(copy->transform.Parent(), nullptr);
    // The parent is at (10, 0, 0) and the original at local (1, 2, 3). The copy has no parent, so
    // it takes the sum (11, 2, 3) as its position.
    EXPECT_EQ(copy->transform.Position(), (Vector3{11, 2, 3})) << "where the original is";
    ASSERT_EQ(copy->transform.ChildCount(), 1u);

    Door* copiedDoor = copy->GetComponent<Door>();
    Lamp* copiedLamp = copy->GetComponent<Lamp>();
    ASSERT_NE(copiedDoor, nullptr);
    ASSERT_NE(copiedLamp, nullptr);
    EXPECT_FALSE(copiedDoor->Enabled());
    // createCount is not among Lamp's visited fields, so this 1 comes from the copy's own
    // OnCreate. Carried over from the original, it would be 2.
    EXPECT_EQ(copiedLamp->createCount, 1);
    EXPECT_EQ(copiedDoor->lamp.Get(), copiedLamp);
    EXPECT_EQ(copiedDoor->target.Get(), &copy->transform.Child(0)->Owner());
    ASSERT_EQ(copiedDoor->lamps.size(), 2u);
    EXPECT_EQ(copiedDoor->lamps[0].Get(), copiedLamp);
    EXPECT_EQ(copiedDoor->lamps[1].Get(), outsideLamp);
    EXPECT_EQ(copiedDoor->sequence.Get(), door->sequence.Get());
    auto* copiedSay = dynamic_cast<SayStep*>(copiedDoor->step.get());
    ASSERT_NE(copiedSay, nullptr);
    EXPECT_NE(copiedSay, door->step.get());
    EXPECT_EQ(copiedSay->line, "boo");

    SceneObject* under = Instantiate(*original, &outside->transform);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->transform.LocalPosition(), (Vector3{1, 2, 3})) << "keeps local values";
}

TEST_F(ContentInstantiateTest, FailuresReturnNothingAndLog) {
    LogCapture log;
    // No scene has been created yet, so there is nowhere to put the object.
    EXPECT_EQ(Instantiate(*lantern), nullptr);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "no scene is loaded"));

    World().CreateScene("Test");
    log.Clear();
    // The only entry is a number, so two errors are due: one for the entry at objects[0], and one
    // because the template then holds no object.
    ObjectTemplate empty(nlohmann::json::parse(R"({"objects": [7]})"), "Resources/Empty.json");
    empty.name = "Empty";
    EXPECT_EQ(Instantiate(empty), nullptr);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Resources/Empty.json: field 'objects[0]'"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Cannot instantiate 'Empty': it holds no object"));
}

}  // namespace
