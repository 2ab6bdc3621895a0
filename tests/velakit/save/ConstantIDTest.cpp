// Constant IDs: lookups by number across open scenes, re-filing when a number changes, objects
// that are gone, and the numbers handed to spawned copies.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/characters/Player.h"
#include "velakit/save/ConstantID.h"
#include "velakit/save/ConstantIDManager.h"
#include "velakit/variables/Variables.h"

namespace {

using Vela::ConstantID;
using Vela::ConstantIDManager;

class ConstantIDLookupTest : public VelaTest::VelaFixture {
protected:
    void SetUp() override {
        VelaFixture::SetUp();
        ASSERT_TRUE(Load("Start"));
        Tick();
        ASSERT_NE(Handler(), nullptr);
    }

    Engine::SceneObject* Numbered(const std::string& name, int32_t id,
                                  Engine::Scene* scene = nullptr) {
        Engine::SceneObject* object = World().CreateObject(name, scene);
        object->AddComponent<ConstantID>()->SetConstantID(id);
        return object;
    }
    ConstantIDManager& Manager() { return Handler()->GetConstantIDManager(); }
};

TEST_F(ConstantIDLookupTest, TheActiveSceneAndPersistentObjectsWinOverAnotherOpenScene) {
    Engine::Scene& other = World().CreateScene("Other");
    Engine::SceneObject* inOther = Numbered("In other", 5, &other);
    Engine::SceneObject* inActive = Numbered("In active", 5);
    Engine::SceneObject* onlyInOther = Numbered("Only in other", 6, &other);
    Engine::SceneObject* kept = Numbered("Kept", 7, &other);
    Numbered("Other seven", 7, &other);
    World().KeepAcrossScenes(*kept);

    EXPECT_EQ(ConstantID::GetComponent<Engine::SceneObject>(5), inActive);
    EXPECT_EQ(ConstantID::GetComponent<Engine::SceneObject>(6), onlyInOther);
    EXPECT_EQ(ConstantID::GetComponent<Engine::SceneObject>(7), kept);
    // A scene asked for comes first; asked for alone, nothing else answers.
    EXPECT_EQ(ConstantID::GetComponent<Engine::SceneObject>(5, &other), inOther);
    EXPECT_EQ(ConstantID::GetComponentInScene<Engine::SceneObject>(5, other), inOther);
    EXPECT_EQ(ConstantID::GetComponentInScene<Engine::SceneObject>(6, *World().ActiveScene()),
              nullptr);
    EXPECT_EQ(ConstantID::GetComponents<ConstantID>(5).size(), 2u);
    EXPECT_EQ(ConstantID::GetComponent<Engine::SceneObject>(0), nullptr);
}

TEST_F(ConstantIDLookupTest, ComponentsAreFoundOnTheObjectOfTheNumber) {
    Engine::SceneObject* plain = Numbered("Plain", 3);
    Engine::SceneObject* holder = Numbered("Holder", 3);
    auto* variables = holder->AddComponent<Vela::Variables>();
    // The first object with the number has no Variables: the second one answers.
    EXPECT_EQ(ConstantID::GetComponent<Vela::Variables>(3), variables);
    EXPECT_EQ(ConstantID::GetComponent<Engine::SceneObject>(3), plain);
}

TEST_F(ConstantIDLookupTest, ANewNumberIsFiledAndGoneOrDisabledObjectsAreNotFound) {
    Engine::SceneObject* door = Numbered("Door", 10);
    door->GetComponent<ConstantID>()->SetConstantID(11);
    EXPECT_EQ(ConstantID::GetComponent<Engine::SceneObject>(10), nullptr);
    EXPECT_EQ(ConstantID::GetComponent<Engine::SceneObject>(11), door);

    // A number written straight into the field is filed on the component's first frame.
    Engine::SceneObject* late = World().CreateObject("Late");
    late->AddComponent<ConstantID>()->constantID = 12;
    Tick();
    EXPECT_EQ(ConstantID::GetComponent<Engine::SceneObject>(12), late);

    door->SetActive(false);
    EXPECT_EQ(ConstantID::GetComponent<Engine::SceneObject>(11), nullptr);
    door->SetActive(true);
    EXPECT_EQ(ConstantID::GetComponent<Engine::SceneObject>(11), door);

    World().DestroyNow(door);
    EXPECT_EQ(ConstantID::GetComponent<Engine::SceneObject>(11), nullptr);
    EXPECT_FALSE(Manager().IsRegistered(nullptr));
}

TEST_F(ConstantIDLookupTest, SpawnedNumbersStayAboveEverySeenNumberAndSkipOnesInUse) {
    const int32_t first = Manager().NewSpawnedID();
    EXPECT_GE(first, ConstantIDManager::kFirstSpawnedID);
    EXPECT_GT(Manager().NewSpawnedID(), first);

    // A number restored from a save, and an authored one above the range, push the range up.
    Manager().NoteUsedID(first + 100);
    EXPECT_EQ(Manager().NewSpawnedID(), first + 101);
    Numbered("High", first + 500);
    EXPECT_EQ(Manager().NewSpawnedID(), first + 501);

    // With the highest number taken the range cannot rise further: numbers still come, past the
    // ones in use.
    Numbered("Top", std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Manager().NewSpawnedID(), first + 502);
    Numbered("In the way", first + 503);
    EXPECT_EQ(Manager().NewSpawnedID(), first + 504);
}

TEST_F(ConstantIDLookupTest, PersistentComponentsLeaveOutPlayersAndWhatTheyCarry) {
    Engine::SceneObject* lamp = Numbered("Lamp", 20);
    Engine::SceneObject* hero = Numbered("Hero", 21);
    hero->AddComponent<Vela::Player>();
    Engine::SceneObject* torch = Numbered("Torch", 22);
    torch->transform.SetParent(&hero->transform);
    Numbered("Scene bound", 23);
    World().KeepAcrossScenes(*lamp);
    World().KeepAcrossScenes(*hero);

    const auto found = Manager().GetPersistentButNotPlayerComponents<Engine::SceneObject>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().Get(), lamp);
}

}  // namespace
