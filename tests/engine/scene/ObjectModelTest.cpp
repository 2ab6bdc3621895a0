// Handles, the lifecycle hooks and their order, and destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "tests/engine/RuntimeFixture.h"

namespace {

using Engine::Component;
using Engine::Ref;
using Engine::SceneObject;

// Steps a scene world through frames with Tick and checks which hooks components receive, in what
// order, and when handles stop resolving. Recorder components append entries such as "a.update" to
// a journal that the fixture owns and that they reach through this global pointer. Tests compare
// the result of Take with an expected list; as Take empties the journal, a comparison covers just
// what ran since the previous one. Quiet serves where a component must exist but record nothing.
// The pointer is set between the fixture's SetUp and TearDown and is null otherwise.
std::vector<std::string>* gJournal = nullptr;

/// Writes every hook it receives into the journal, tagged with its name.
class Recorder : public Component {
public:
    explicit Recorder(std::string tagName = "r") : label(std::move(tagName)) {}
    std::string label;
    // Optional callbacks that let a test act on the world from inside a hook. They run after the
    // hook is noted, so whatever they cause appears later in the journal than the hook itself.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;

protected:
    void Note(const char* hook) {
        // Without a journal the hook passes silently, so a Recorder can exist outside a running
        // test.
        if (gJournal)
            gJournal->push_back(label + "." + hook);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override {
        Note("start");
        if (onStart)
            onStart(*this);
    }
    void OnUpdate() override {
        Note("update");
        if (onUpdate)
            onUpdate(*this);
    }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

/// Overrides no per-frame hook.
class Quiet : public Component {};

class ObjectModelTest : public EngineTest::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        gJournal = &journal;
    }
    void TearDown() override {
        // The base teardown runs while the journal is still attached, so hooks fired during it
        // have somewhere to write. The pointer is cleared afterwards, before the journal goes away
        // with the fixture.
        RuntimeFixture::TearDown();
        gJournal = nullptr;
    }
    // Moves the entries out and leaves an empty journal in one step.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(ObjectModelTest, HandlesReadAsNoneAfterDestroy) {
    SceneObject* object = World().CreateObject("Door");
    auto* component = object->AddComponent<Quiet>();
    Ref<SceneObject> objectRef(object);
    Ref<Component> componentRef(component);
    ASSERT_TRUE(objectRef);
    ASSERT_EQ(componentRef.Get(), component);

    // Destroy just queues the object: the handle still resolves until the Tick below completes the
    // frame.
    World().Destroy(object);
    EXPECT_TRUE(objectRef) << "destruction waits for the end of the frame";
    Tick();
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_TRUE(componentRef == nullptr) << "a component dies with its object";

    // A new object may reuse the slot; old handles still read as none.
    SceneObject* other = World().CreateObject("Other");
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(Ref<SceneObject>(other));
}

TEST_F(ObjectModelTest, HandlesOfUnloadedSceneObjectsReadAsNone) {
    Engine::Scene& scene = World().CreateScene("Extra");
    SceneObject* object = World().CreateObject("InExtra", &scene);
    Ref<Component> component(object->AddComponent<Quiet>());
    Ref<SceneObject> ref(object);
    // Unloading takes effect within the call, so the handles are checked without a Tick.
    World().UnloadScene(scene);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
}

TEST_F(ObjectModelTest, DestroyingAComponentLeavesItsObject) {
    SceneObject* object = World().CreateObject("Box");
    Ref<Component> quiet(object->AddComponent<Quiet>());
    // DestroyNow does not wait for the end of the frame either, and given a component it removes
    // that component alone.
    World().DestroyNow(quiet.Get());
    EXPECT_FALSE(quiet);
    EXPECT_TRUE(Ref<SceneObject>(object));
    EXPECT_EQ(object->GetComponent<Quiet>(), nullptr);
}

TEST_F(ObjectModelTest, HookOrderThroughALife) {
    SceneObject* object = World().CreateObject("A");
    object->AddComponent<Recorder>("a");
    // Create and enable run inside AddComponent, before any frame. Start waits for the next Tick,
    // where it precedes the first update.
    EXPECT_EQ(Take(), (Journal{"a.create", "a.enable"}));
    Tick();
    EXPECT_EQ(Take(), (Journal{"a.start", "a.update", "a.late"}));
    object->SetActive(false);
    // SetActive delivers disable immediately; no frame has passed since the previous Take.
    EXPECT_EQ(Take(), (Journal{"a.disable"}));
    Tick();
    EXPECT_TRUE(Take().empty()) << "an inactive object gets no per-frame hooks";
    object->SetActive(true);
    Tick();
    EXPECT_EQ(Take(), (Journal{"a.enable", "a.update", "a.late"})) << "start runs only once";
    World().Destroy(object);
    Tick();
    // The object was queued before this frame began, yet it still gets the frame's update and late
    // update. Disable comes before destroy.
    EXPECT_EQ(Take(), (Journal{"a.update", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(ObjectModelTest, InactiveParentDefersCreation) {
    SceneObject* parent = World().CreateObject("Parent");
    parent->SetActive(false);
    SceneObject* child = World().CreateObject("Child");
    // Parented before the component is added: on an active object, AddComponent would have run
    // create and enable at once.
    child->transform.SetParent(&parent->transform);
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(Take().empty()) << "nothing runs under an inactive parent";
    // Activating the parent delivers the create and enable that were held back for the child.
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"c.create", "c.enable"}));
    child->GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(Take(), (Journal{"c.disable"}));
    Tick();
    EXPECT_TRUE(Take().empty()) << "a disabled component has not started and gets no hooks";
}

TEST_F(ObjectModelTest, ObjectsCreatedAndDestroyedDuringAFrame) {
    SceneObject* spawner = World().CreateObject("Spawner");
    auto* recorder = spawner->AddComponent<Recorder>("s");
    Ref<SceneObject> spawned;
    // The first update finds the handle empty and spawns an object; the second finds it set and
    // asks for its destruction. The captures are by reference, so the test body sees the same
    // handle.
    recorder->onUpdate = [&](Recorder&) {
        if (!spawned) {
            spawned = World().CreateObject("Spawned");
            spawned->AddComponent<Recorder>("n");
        } else {
            World().Destroy(spawned.Get());
        }
    };
    // Drops the spawner's own create and enable, leaving the frame's hooks alone to compare.
    Take();
    Tick();
    // The new object's create and enable fall between s.update and s.late because they run inside
    // the spawner's callback. Neither n.update nor n.late follows in this frame.
    EXPECT_EQ(Take(), (Journal{"s.start", "s.update", "n.create", "n.enable", "s.late"}))
        << "an object made during the updates starts next frame";
    Tick();
    // The start of "n" comes ahead of all updates. Although s.update has already asked for its
    // destruction, "n" still gets its update and late update.
    EXPECT_EQ(Take(), (Journal{"n.start", "s.update", "n.update", "s.late", "n.late", "n.disable",
                               "n.destroy"}))
        << "a destroy asked for during the updates happens at the end of the frame";
    EXPECT_FALSE(spawned);
}

TEST_F(ObjectModelTest, AStartThatDisablesOrReEnablesLaterStartsInTheSameBatch) {
    // Three starts wait together; the first disables the second and the third, then enables the
    // third again, all before the batch reaches them.
    auto* first = World().CreateObject("First")->AddComponent<Recorder>("a");
    auto* second = World().CreateObject("Second")->AddComponent<Recorder>("b");
    auto* third = World().CreateObject("Third")->AddComponent<Recorder>("c");
    // The raw pointers captured here stay valid, since the callback switches components off and on
    // but destroys nothing.
    first->onStart = [&](Recorder&) {
        second->SetEnabled(false);
        third->SetEnabled(false);
        third->SetEnabled(true);
    };
    Take();
    Tick();
    const Journal frame = Take();
    // Counts are compared instead of the whole journal, which also holds the disable and enable
    // entries of the switching. A disabled component must drop out of the waiting batch, and one
    // enabled again must not be queued twice.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "b.start"), 0) << "disabled before its start";
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "c.start"), 1) << "enabled again: starts once";
    second->SetEnabled(true);
    Tick();
    const Journal next = Take();
    EXPECT_EQ(std::count(next.begin(), next.end(), "b.start"), 1) << "starts when enabled again";
}

TEST_F(ObjectModelTest, ComponentsWithoutPerFrameHooksLeaveTheWalk) {
    for (int i = 0; i < 5; ++i) {
        World().CreateObject("Q" + std::to_string(i))->AddComponent<Quiet>();
    }
    World().CreateObject("R")->AddComponent<Recorder>("r");
    Tick();
    // Six components exist, but the five Quiet ones override no frame hook and are not counted.
    // Recorder overrides update and late update but no physics step, hence 1, 1 and 0. The counts
    // are read after a Tick.
    EXPECT_EQ(World().HookCount(Engine::FrameHook::Update), 1u);
    EXPECT_EQ(World().HookCount(Engine::FrameHook::LateUpdate), 1u);
    EXPECT_EQ(World().HookCount(Engine::FrameHook::PhysicsStep), 0u);
}

TEST_F(ObjectModelTest, LookupsByType) {
    SceneObject* root = World().CreateObject("Root");
    SceneObject* child = World().CreateObject("Child");
    child->transform.SetParent(&root->transform);
    SceneObject* grandchild = World().CreateObject("Grandchild");
    grandchild->transform.SetParent(&child->transform);
    auto* deep = grandchild->AddComponent<Recorder>("g");
    auto* top = root->AddComponent<Quiet>();

    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), deep);
    EXPECT_EQ(grandchild->GetComponentInParent<Quiet>(), top);
    EXPECT_EQ(World().FindFirst<Recorder>(), deep);
    // Switching off the middle object also hides the grandchild, which is itself still active. The
    // lookups find it again when passed true, which includes inactive objects.
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), deep);
    EXPECT_EQ(World().FindFirst<Recorder>(), nullptr);
    EXPECT_EQ(World().FindFirst<Recorder>(true), deep);
}

TEST_F(ObjectModelTest, KeptObjectsSurviveUnloadOfTheirScene) {
    Engine::Scene& scene = World().CreateScene("Level");
    SceneObject* keeper = World().CreateObject("Keeper", &scene);
    SceneObject* child = World().CreateObject("KeeperChild", &scene);
    child->transform.SetParent(&keeper->transform);
    SceneObject* loser = World().CreateObject("Loser", &scene);
    // Handles are taken before the unload because the raw pointer to a destroyed object could not
    // be examined afterwards.
    Ref<SceneObject> keeperRef(keeper), childRef(child), loserRef(loser);
    World().KeepAcrossScenes(*child);  // keeps the whole tree from its root
    World().UnloadScene(scene);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(loserRef);
    // The kept tree now belongs to the persistent scene, which is why unloading "Level" did not
    // reach it.
    EXPECT_TRUE(keeperRef->GetScene()->IsPersistent());
}

TEST_F(ObjectModelTest, ObjectsLeaveTheirSceneInTheOrderTheyCameWhateverTheOrderTheyGo) {
    // A scene leaves holes where objects go and closes them up later: what remains keeps its
    // order for lookups and for its list of roots.
    Engine::Scene* scene = &World().CreateScene("Holes");
    // CreateObject without a scene argument puts objects into the active scene, so the loop below
    // fills "Holes".
    World().SetActiveScene(*scene);
    std::vector<SceneObject*> made;
    for (int i = 0; i < 60; ++i) {
        made.push_back(World().CreateObject("Object " + std::to_string(i)));
    }
    made[3]->AddComponent<Quiet>();
    SceneObject* child = World().CreateObject("Child");
    // Object 10 is spared below although 10 is no multiple of 3, so that a root with a child
    // survives among the holes.
    child->transform.SetParent(&made[10]->transform);
    for (int i = 0; i < 60; ++i) {
        // Queues 39 of the 60 objects: the 40 whose number is no multiple of 3, less object 10.
        if (i % 3 != 0 && i != 10) {
            World().Destroy(made[static_cast<size_t>(i)]);
        }
    }
    // Object 0 goes immediately while the others are still queued, so both ways of leaving holes
    // occur in the same frame.
    World().DestroyNow(made[0]);
    Tick();
    std::vector<std::string> roots;
    for (SceneObject* root : scene->Roots()) {
        roots.push_back(root->name);
    }
    std::vector<std::string> expected;
    for (int i = 3; i < 60; i += 3) {
        expected.push_back("Object " + std::to_string(i));
        // Object 10 was made between 9 and 12, so it must be listed there. With the multiples of 3
        // from 3 to 57, that makes 19 + 1 = 20 roots.
        if (i == 9) {
            expected.push_back("Object 10");
        }
    }
    EXPECT_EQ(roots, expected);
    // Roots leaves out parented objects while ObjectCount includes them: 20 roots and the child
    // give 21.
    EXPECT_EQ(scene->ObjectCount(), expected.size() + 1) << "the child stays";
    EXPECT_EQ(World().FindFirst<Quiet>(), made[3]->GetComponent<Quiet>());
    EXPECT_EQ(World().FindObject("Child"), child);
    World().UnloadScene(*scene);
    EXPECT_EQ(World().FindObject("Child"), nullptr);
}

TEST_F(ObjectModelTest, ReparentingKeepsWorldValuesAndRefusesCycles) {
    SceneObject* parent = World().CreateObject("P");
    parent->transform.SetPosition({10, 0, 0});
    parent->transform.SetEulerAngles({0, 90, 0});
    parent->transform.SetLocalScale({2, 2, 2});
    SceneObject* child = World().CreateObject("C");
    child->transform.SetPosition({10, 0, 4});

    // SetParent keeps the child's world position and scale by recomputing its local values, so the
    // checks below expect (10, 0, 4) and a scale of 1 under a parent scaled by 2.
    ASSERT_TRUE(child->transform.SetParent(&parent->transform));
    Engine::Vector3 world = child->transform.Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 4, 1e-4);
    EXPECT_NEAR(child->transform.LossyScale().x, 1, 1e-4);
    // +90 about y turns forward (z) into right (x): the child sits at local -x... scaled by 1/2.
    EXPECT_NEAR(child->transform.LocalPosition().x, -2, 1e-4);

    {
        // The braces end the capture after the refused call, so it covers that one error. A
        // refusal returns false.
        Engine::LogCapture capture;
        EXPECT_FALSE(parent->transform.SetParent(&child->transform)) << "no cycles";
        EXPECT_TRUE(capture.Contains(Engine::LogSeverity::Error, "one of its children"));
    }
    // A null parent makes the child a root again, with its world position kept in the same way.
    child->transform.SetParent(nullptr);
    EXPECT_NEAR(child->transform.Position().z, 4, 1e-4);
    EXPECT_EQ(child->transform.Parent(), nullptr);
}

}  // namespace
