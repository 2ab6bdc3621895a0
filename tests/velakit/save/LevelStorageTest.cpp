// Level storage in a headless run: leaving a scene and coming back restores its objects, a
// sub-scene restores against its own objects, and what old saves, unnumbered parents, vanished
// components and unreadable records must not break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/ActiveList.h"
#include "velakit/characters/Player.h"
#include "velakit/core/KickStarter.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/save/ConstantIDManager.h"
#include "velakit/save/FileFormatHandler_Binary.h"
#include "velakit/save/FileFormatHandler_Json.h"
#include "velakit/save/LevelStorage.h"
#include "velakit/save/MainData.h"
#include "velakit/save/PlayerData.h"
#include "velakit/save/RememberName.h"
#include "velakit/save/RememberTransform.h"
#include "velakit/variables/LocalVariables.h"
#include "velakit/variables/Variables.h"

namespace {

using Engine::LogCapture;
using Engine::LogSeverity;
using Engine::SceneObject;
using Engine::Vector3;
using Vela::ConstantID;
using Vela::KickStarter;
using Vela::LevelStorage;
using Vela::RememberTransform;

// The constant ID shared by the hall's Box and the annex's "Annex box"; the sub-scene test relies
// on both answering to it.
constexpr int32_t kBox = 101;
// The vase's number. It must stay equal to the "104" written as text into presenceIDs further
// down, as the two are not tied together by the code.
constexpr int32_t kVase = 104;

// Each test starts in a freshly opened hall, with one frame already run. The helpers look objects
// up by name at every call instead of keeping pointers, because leaving a scene replaces its
// objects and a pointer taken before LeaveAndReturn must not be used after it.
class LevelStorageTest : public VelaTest::VelaFixture {
protected:
    std::string RootName() const override { return "levels"; }

    void SetUp() override {
        VelaFixture::SetUp();
        ASSERT_TRUE(Load("Hall"));
        Tick();
        // Storage() dereferences this pointer without a check. A fatal failure here in SetUp keeps
        // the test body from running at all.
        ASSERT_NE(KickStarter::levelStorage(), nullptr);
    }

    static LevelStorage& Storage() { return *KickStarter::levelStorage(); }
    // Gives null when nothing has that name, which the tests use to show that an object is gone.
    // Where an object must exist, assert on the result before going through it.
    SceneObject* Find(const std::string& name) { return World().FindObject(name, true); }
    Engine::Scene& Active() { return *World().ActiveScene(); }
    // Expects the object to exist: Find's result is dereferenced at once.
    Engine::MeshRenderer* Renderer(const std::string& name) {
        return Find(name)->GetComponent<Engine::MeshRenderer>();
    }
    // The reference points into the Counter of the hall as currently open, so call this again
    // after each return instead of keeping the result.
    Vela::ActionParameter& CounterParameter() {
        return (*Find("Counter")->GetComponent<Vela::ActionList>()->GetParameters())[0];
    }

    /// Stores the hall, goes to the garden and back, and applies the hall's record, as a scene
    /// change will; removals happen at the end of the next frame.
    void LeaveAndReturn() {
        // The store has to come before the first load, since it reads the live objects of the hall
        // that the load is about to replace.
        Storage().StoreCurrentLevelData();
        // A fatal assertion returns only from the function it stands in, so a failed load ends
        // this helper while the calling test goes on.
        ASSERT_TRUE(Load("Garden"));
        Tick();
        ASSERT_TRUE(Load("Hall"));
        Tick();
        // The record is applied to the newly opened hall, so this has to follow both the load and
        // a frame in it.
        Storage().ReturnCurrentLevelData();
        Tick();
    }

    /// A copy of the crate template, spawned as an action spawns it.
    SceneObject* SpawnCrate(const Vector3& at) {
        const auto* crate =
            Engine::Assets().Load<Engine::ObjectTemplate>("SaveableData/Prefabs/Crate");
        SceneObject* copy = Engine::Instantiate(*crate);
        copy->transform.SetPosition(at);
        // Called after the copy is placed. The tests expect the copy to have a number of its own
        // from then on, at or above kFirstSpawnedID, and not that of the template.
        copy->GetComponent<RememberTransform>()->OnSpawn();
        return copy;
    }

    // Collects each object with exactly this name. Objects already being destroyed are left out,
    // so a removal that is still waiting for the end of the frame does not distort the count.
    std::vector<SceneObject*> Named(const std::string& name) {
        std::vector<SceneObject*> found;
        World().ForEachObject([&](SceneObject& object) {
            if (object.name == name && !object.IsDestroying()) {
                found.push_back(&object);
            }
        });
        return found;
    }
};

TEST_F(LevelStorageTest, LeavingAndComingBackRestoresTheScene) {
    LogCapture log;
    Find("Box")->transform.SetPosition({1, 2, 3});
    Find("Door")->GetComponent<Vela::Hotspot>()->TurnOff();
    // Only the second button is disabled. The first stays as it was, so the checks below can tell
    // a restore per button from one that sets them all alike.
    Find("Door")->GetComponent<Vela::Hotspot>()->useButtons[1].isDisabled = true;
    Find("Sign")->GetComponent<Vela::Hotspot>()->SetName("Old sign", 7);
    // From here on the sign is looked up by its new name, so the change to its hotspot is made
    // first.
    Find("Sign")->name = "Sign (read)";
    Find("Chest")->GetComponent<Vela::Variables>()->GetVariable(0)->SetIntegerValue(12);
    Find("Gate")->GetComponent<Engine::Collider>()->SetEnabled(false);
    Vela::LocalVariables::SetIntegerValue(0, 3);
    EXPECT_FALSE(Renderer("Shutter")->Enabled()) << "it starts off";
    // The shutter goes from off to on while the lantern and the glow go from on to off, which
    // covers both directions of the flag.
    Renderer("Shutter")->SetEnabled(true);
    Renderer("Lantern")->SetEnabled(false);
    Renderer("Glow")->SetEnabled(false);
    // The parts are exact binary fractions, so the green value can be compared with == after it
    // has been through the record.
    Renderer("Lantern")->color = Engine::Color{0.5f, 0.25f, 0, 1};
    CounterParameter().intValue = 4;
    // Removed at once and not at the end of the frame, so the store that follows no longer meets
    // the vase.
    World().DestroyNow(Find("Vase"));
    // The number is kept, not the pointer: the copy itself goes with the scene, and the one found
    // later is a new object with the same number.
    const int32_t crateID = SpawnCrate({5, 0, 0})->GetComponent<RememberTransform>()->constantID;
    EXPECT_GE(crateID, Vela::ConstantIDManager::kFirstSpawnedID);
    EXPECT_TRUE(log.Contains(LogSeverity::Info, "Spawned new instance of Crate, given new ID: " +
                                                    std::to_string(crateID)));

    // The second round stores what the first one restored. State that a restore sets only in part,
    // or a crate that it spawns twice, would show up there even if the first return looked right.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("return " + std::to_string(visit + 1));
        LeaveAndReturn();
        EXPECT_EQ(Find("Box")->transform.Position(), (Vector3{1, 2, 3}));
        const auto* door = Find("Door")->GetComponent<Vela::Hotspot>();
        EXPECT_FALSE(door->IsOn());
        EXPECT_FALSE(door->useButtons[0].isDisabled);
        EXPECT_TRUE(door->useButtons[1].isDisabled);
        ASSERT_NE(Find("Sign (read)"), nullptr);
        EXPECT_EQ(Find("Sign (read)")->GetComponent<Vela::Hotspot>()->hotspotName, "Old sign");
        EXPECT_EQ(Find("Sign (read)")->GetComponent<Vela::Hotspot>()->lineID, 7);
        EXPECT_EQ(Find("Chest")->GetComponent<Vela::Variables>()->GetVariable(0)->val, 12);
        EXPECT_FALSE(Find("Gate")->GetComponent<Engine::Collider>()->Enabled());
        EXPECT_EQ(Vela::LocalVariables::GetIntegerValue(0), 3);
        EXPECT_TRUE(Renderer("Shutter")->Enabled()) << "restored, not put back to its start";
        EXPECT_FALSE(Renderer("Lantern")->Enabled());
        EXPECT_FALSE(Renderer("Glow")->Enabled());
        EXPECT_EQ(Renderer("Lantern")->color.g, 0.25f);
        EXPECT_EQ(CounterParameter().intValue, 4);
        EXPECT_EQ(Find("Vase"), nullptr) << "a removed object stays removed";

        const std::vector<SceneObject*> crates = Named("Crate");
        // Exactly one crate: it was neither lost with the scene nor spawned a second time. The
        // assertion is fatal because crates[0] is used next.
        ASSERT_EQ(crates.size(), 1u);
        EXPECT_EQ(crates[0]->GetComponent<RememberTransform>()->constantID, crateID);
        // Both remembered components of the copy carry the same number, and looking that number up
        // has to lead to this very object.
        EXPECT_EQ(crates[0]->GetComponent<Vela::RememberName>()->constantID, crateID);
        EXPECT_EQ(crates[0]->transform.Position(), (Vector3{5, 0, 0}));
        EXPECT_EQ(ConstantID::GetComponent<SceneObject>(crateID), crates[0]);
    }
    // LeaveAndReturn stores only while the hall is open, so the garden gets no record, and the
    // hall's second store replaces its first.
    EXPECT_EQ(Storage().allLevelData.size(), 1u) << "one record per scene, stored twice";
}

TEST_F(LevelStorageTest, PausedListsComeBackAndPreventedSavesAreNotRestored) {
    // A paused list of the hall, as the list manager keeps it.
    const std::string paused = "114:1:0:0:0::";
    // The list is put in through the manager's own text form. Reading the same text back proves
    // that it was taken in before the test relies on it.
    KickStarter::actionListManager()->LoadData(paused, nullptr);
    ASSERT_EQ(KickStarter::actionListManager()->GetSaveData(nullptr), paused);

    // With the flag set, the move to (6, 6, 6) must be lost and the box must stand at its authored
    // (0, 0, 0) after the return. The sign's new name must be lost in the same way.
    Find("Box")->GetComponent<RememberTransform>()->savePrevented = true;
    Find("Box")->transform.SetPosition({6, 6, 6});
    Find("Sign")->GetComponent<Vela::RememberName>()->savePrevented = true;
    Find("Sign")->name = "Sign (read)";
    LeaveAndReturn();

    // The manager belongs to the hall: the one of the hall as opened again.
    const Vela::ActionListManager* lists = KickStarter::actionListManager();
    ASSERT_EQ(lists->ActiveLists().size(), 1u);
    // Compared with the Counter of the reopened hall, so the list must be bound to the new
    // component and not to the one that went with the old scene.
    EXPECT_TRUE(lists->ActiveLists()[0]->IsFor(Find("Counter")->GetComponent<Vela::ActionList>()));
    EXPECT_EQ(Find("Box")->transform.Position(), (Vector3{0, 0, 0}));
    EXPECT_NE(Find("Sign"), nullptr);
    // This box was opened afresh, and the hall does not author the flag as set, since the first
    // test has this box's position restored. So the value can only come from the record.
    EXPECT_TRUE(Find("Box")->GetComponent<RememberTransform>()->savePrevented)
        << "the record's flag is taken over";
}

TEST_F(LevelStorageTest, AnObjectRemovedBeforeTheFirstStoreOrLeftInactiveIsHandledRight) {
    // Removed before the scene was ever stored: the record still knows it was there.
    World().DestroyNow(Find("Vase"));
    // Deactivated before the store, which is what keeps the position set on the next line out of
    // the record.
    Find("Box")->SetActive(false);
    Find("Box")->transform.SetPosition({4, 4, 4});
    LeaveAndReturn();
    EXPECT_EQ(Find("Vase"), nullptr);
    // An inactive object is not stored, and so not restored: it comes back as authored.
    ASSERT_NE(Find("Box"), nullptr);
    EXPECT_EQ(Find("Box")->transform.Position(), (Vector3{0, 0, 0}));
}

TEST_F(LevelStorageTest, OnlyObjectsTheRecordKnewOfAreDeletedOnReturn) {
    // The record of a save made before the vase was added to the hall, and of one after.
    struct Case {
        const char* what;
        // Whether the vase's transform record is left in the stored data.
        bool vaseRecorded;
        // Whether the record's presenceIDs name the vase.
        bool vaseKnown;
        bool survives;
    };
    // An object without a record is deleted only if presenceIDs name it. With no record and "104"
    // listed, the vase goes; with no record and an empty list, it stays, as the record cannot tell
    // that it was removed; with both, it is simply restored.
    const Case cases[] = {
        {"removed before the scene was left", false, true, false},
        {"added by a newer version of the scene", false, false, true},
        {"stored", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the hall anew brings back the vase that the case before may have deleted, so
        // each case starts from a full scene and a new record.
        ASSERT_TRUE(Load("Hall"));
        Tick();
        Storage().StoreCurrentLevelData();
        // Points at the stored record itself, so the edits below are what ReturnCurrentLevelData
        // will read.
        Vela::SingleLevelData* record = Storage().GetLevelData();
        ASSERT_NE(record, nullptr);
        if (!c.vaseRecorded) {
            std::erase_if(record->allTransformData,
                          [](const Vela::TransformData& data) { return data.objectID == kVase; });
        }
        record->presenceIDs = c.vaseKnown ? "104" : "";
        ASSERT_TRUE(Load("Hall"));
        Tick();
        Storage().ReturnCurrentLevelData();
        Tick();
        // The scene load has put the vase back in either case, so its absence here can only come
        // from applying the record.
        EXPECT_EQ(Find("Vase") != nullptr, c.survives);
    }
}

TEST_F(LevelStorageTest, OlderRecordsReadWithTheNewFieldsAtTheirDefaults) {
    // Version 1 of the save format had neither the presence IDs nor the kept parent.
    const Vela::FileFormatHandler_Json json;
    // The text has no presenceIDs. Reading it must still succeed and leave that field empty
    // instead of failing on the version.
    const auto level = json.DeserializeObject<Vela::SingleLevelData>(
        R"({"kind":"SingleLevelData","version":1,"data":{"allScriptData":[],)"
        R"("allTransformData":[],"sceneNumber":0,"navMesh":0,"playerStart":0,"sortingMap":0,)"
        R"("tintMap":0,"onLoadCutscene":0,"onStartCutscene":0,"activeLists":"",)"
        R"("localVariablesData":""}})");
    ASSERT_TRUE(level) << level.Error();
    EXPECT_EQ(level->presenceIDs, "");
    const auto transform = json.DeserializeObject<Vela::TransformData>(
        R"({"kind":"TransformData","version":1,"data":{"objectID":5,"savePrevented":false,)"
        R"("LocX":0,"LocY":0,"LocZ":0,"RotX":0,"RotY":0,"RotZ":0,"ScaleX":1,"ScaleY":1,)"
        R"("ScaleZ":1,"bringBack":true,"linkedPrefabID":0,"parentID":0,"parentIsNPC":false,)"
        R"("parentIsPlayer":false,"heldHand":0,"parentPlayerID":0}})");
    ASSERT_TRUE(transform) << transform.Error();
    EXPECT_FALSE(transform->keepParent);

    // Such a record deletes nothing: it does not say what was removed.
    Storage().StoreCurrentLevelData();
    Vela::SingleLevelData old = *level;
    // The old record gets the hall's present transforms without the vase's. The vase then is the
    // one object that lacks its record, and with presenceIDs empty it must still be there after
    // the return.
    old.allTransformData = Storage().GetLevelData()->allTransformData;
    std::erase_if(old.allTransformData,
                  [](const Vela::TransformData& data) { return data.objectID == kVase; });
    Storage().ReplaceAllLevelData(std::vector<Vela::SingleLevelData>{old});
    ASSERT_TRUE(Load("Hall"));
    Tick();
    Storage().ReturnCurrentLevelData();
    Tick();
    EXPECT_NE(Find("Vase"), nullptr);
}

TEST_F(LevelStorageTest, ParentsAreKeptEvenWithoutAConstantID) {
    LogCapture log;
    SceneObject* lamp = Find("Lamp");
    SceneObject* book = Find("Book");
    // A local position, so the check after the return also shows that the book still sits the same
    // way relative to its shelf.
    book->transform.SetLocalPosition({0, 3, 0});
    // The lamp leaves its table for the box; a second one is taken off its table.
    lamp->transform.SetParent(&Find("Box")->transform);
    LeaveAndReturn();
    EXPECT_TRUE(log.Contains(LogSeverity::Warning,
                             "Could not save Book's parent since it has no Constant ID"));
    // The shelf has no number that the record could name. The book must stay under the parent the
    // scene gives it, which is a different outcome from a record that says there is no parent.
    ASSERT_NE(Find("Book")->transform.Parent(), nullptr) << "not taken out from its shelf";
    EXPECT_EQ(&Find("Book")->transform.Parent()->Owner(), Find("Shelf"));
    EXPECT_EQ(Find("Book")->transform.LocalPosition(), (Vector3{0, 3, 0}));
    ASSERT_NE(Find("Lamp")->transform.Parent(), nullptr);
    EXPECT_EQ(&Find("Lamp")->transform.Parent()->Owner(), Find("Box"));

    // Here the missing parent is a real state and not one that could not be saved, so the return
    // has to take the lamp off the table it is authored under.
    Find("Lamp")->transform.SetParent(nullptr);
    LeaveAndReturn();
    EXPECT_EQ(Find("Lamp")->transform.Parent(), nullptr) << "recorded without a parent";
}

TEST_F(LevelStorageTest, TheActiveSceneWinsAndASubSceneRestoresAgainstItsOwnObjects) {
    // Loaded beside the hall, which stays the active scene, so two objects with the number 101 are
    // now open at once.
    ASSERT_TRUE(runtime->Scenes().Load("Annex", Engine::LoadMode::Additive));
    Tick();
    Engine::Scene* annex = nullptr;
    for (Engine::Scene* scene : World().LoadedScenes()) {
        if (scene->name == "Annex") {
            annex = scene;
        }
    }
    ASSERT_NE(annex, nullptr);
    SceneObject* hallBox = Find("Box");
    SceneObject* annexBox = Find("Annex box");
    // Without a scene the lookup gives the active scene's object, and with one it gives that
    // scene's own.
    EXPECT_EQ(ConstantID::GetComponent<SceneObject>(kBox), hallBox);
    EXPECT_EQ(ConstantID::GetComponent<SceneObject>(kBox, annex), annexBox);

    // Stored before anything is changed, so the annex's record holds its box at (9, 0, 0) and both
    // object variables still set.
    Storage().StoreAllOpenLevelData();
    EXPECT_EQ(Storage().allLevelData.size(), 2u);
    annexBox->transform.SetPosition({7, 7, 7});
    Vela::GVar* lid = Find("Annex chest")->GetComponent<Vela::Variables>()->GetVariable(0);
    // The reference is cleared so that the restore has to find its object again. Both boxes answer
    // to 101, so a lookup that ignored the scene would hand back the hall's box.
    lid->SetGameObjectValue(nullptr);
    auto* annexLocals = Find("AnnexEngine")->GetComponent<Vela::LocalVariables>();
    annexLocals->localVars[0].SetGameObjectValue(nullptr);

    Storage().ReturnSubSceneData(*annex);
    // Back from (7, 7, 7) to the recorded place, while the hall's box, which has the same number,
    // must not receive the annex's position.
    EXPECT_EQ(annexBox->transform.Position(), (Vector3{9, 0, 0}));
    EXPECT_EQ(hallBox->transform.Position(), (Vector3{0, 0, 0})) << "the hall's box is left alone";
    EXPECT_EQ(lid->GameObjectValue(), annexBox);
    EXPECT_EQ(annexLocals->localVars[0].GameObjectValue(), annexBox);
}

// A remembered component whose saving and loading removes another remembered object.
class RememberVandal final : public Vela::Remember {
public:
    // Set and reset by the test between the two walks, to choose in which of them the object goes.
    Engine::Ref<SceneObject> victim;
    // Removes the victim in the middle of the store's walk, before the walk has reached it. The
    // returned text is what ReadData expects back.
    std::string SaveData() override {
        World().DestroyNow(victim.Get());
        return "vandal";
    }
    // Removes the victim first and only then checks the text, so the removal happens whatever the
    // record holds.
    bool ReadData(const std::string& text, std::string&) override {
        World().DestroyNow(victim.Get());
        return text == "vandal";
    }

private:
    static Engine::SceneWorld& World() { return Engine::SceneWorld::Get(); }
};

TEST_F(LevelStorageTest, ARememberedComponentThatGoesDuringAWalkIsSkipped) {
    // Copies spawned after the vandal come after it in both walks.
    auto* vandal = World().CreateObject("Vandal")->AddComponent<RememberVandal>();
    vandal->SetConstantID(500);
    vandal->victim = SpawnCrate({1, 0, 0});
    // SaveData runs inside this call, so the crate disappears while the walk is still going and
    // must leave no script record behind.
    Storage().StoreCurrentLevelData();
    EXPECT_TRUE(Named("Crate").empty());
    for (const Vela::ScriptData& record : Storage().GetLevelData()->allScriptData) {
        EXPECT_NE(record.objectID, 900) << "the crate was gone before it was read";
    }

    // Without a victim, the next store records the second crate in full. It becomes the victim
    // only afterwards, so this time it goes during the restore.
    vandal->victim.Reset();
    SceneObject* second = SpawnCrate({2, 0, 0});
    // Taken now, because the object behind the pointer is destroyed before the number is looked up
    // again.
    const int32_t secondID = second->GetComponent<RememberTransform>()->constantID;
    Storage().StoreCurrentLevelData();
    vandal->victim = second;
    second->name = "Renamed";
    Storage().ReturnCurrentLevelData();
    // The crate had a complete record when it was destroyed, yet nothing may answer to its number
    // after the walk.
    EXPECT_EQ(ConstantID::GetComponent<SceneObject>(secondID), nullptr);
}

TEST_F(LevelStorageTest, UnreadableRecordsChangeNothingAndSaySo) {
    LogCapture log;
    Storage().StoreCurrentLevelData();
    Vela::SingleLevelData* record = Storage().GetLevelData();
    for (Vela::ScriptData& script : record->allScriptData) {
        // 105 is the chest, whose variable is checked below. The other records stay readable.
        if (script.objectID == 105) {
            script.data = "Not a record";
        }
    }
    // Set after the store, so a record that was applied after all would overwrite the 2.
    Find("Chest")->GetComponent<Vela::Variables>()->GetVariable(0)->SetIntegerValue(2);
    Storage().ReturnCurrentLevelData();
    EXPECT_EQ(Find("Chest")->GetComponent<Vela::Variables>()->GetVariable(0)->val, 2);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning,
                             "Could not restore the saved state of the object with Constant ID "
                             "105 in scene Hall: "));
    // The sign's two components each take their own record of its one number, silently.
    for (const Engine::LogRecord& message : log.records) {
        EXPECT_EQ(message.message.find("Constant ID 103"), std::string::npos) << message.message;
    }

    // A scene part that cannot be read is the caller's to know of, and keeps what was stored.
    log.Clear();
    const Vela::FileFormatHandler_Binary binary;
    // The text cannot be decoded, so the call reports false, logs one error and leaves the hall's
    // record in place.
    EXPECT_FALSE(Storage().ReplaceAllLevelData("not Base64 at all!", binary));
    EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
    EXPECT_EQ(Storage().allLevelData.size(), 1u);
    // An empty list is valid data, unlike the text above: the call succeeds and the stored records
    // are replaced by none.
    EXPECT_TRUE(Storage().ReplaceAllLevelData(binary.SerializeAllRoomData({}), binary));
    EXPECT_TRUE(Storage().allLevelData.empty());
}

TEST_F(LevelStorageTest, SpawnedCopiesStayAboveTheNumbersOfALoadedSave) {
    Vela::SingleLevelData garden;
    garden.sceneNumber = 1;
    Vela::TransformData stored;
    // A copy in the garden already has the number kFirstSpawnedID + 40.
    stored.objectID = Vela::ConstantIDManager::kFirstSpawnedID + 40;
    stored.bringBack = true;
    stored.linkedPrefabID = 900;
    garden.allTransformData.push_back(stored);
    Storage().ReplaceAllLevelData(std::vector<Vela::SingleLevelData>{garden});
    // The garden is not open, so its records have to count as soon as they are taken over. A copy
    // spawned in the hall must get at least kFirstSpawnedID + 41, or the two would clash.
    EXPECT_GT(SpawnCrate({})->GetComponent<RememberTransform>()->constantID, stored.objectID);
}

TEST_F(LevelStorageTest, PersistentAndPlayerObjectsKeepTheirStateInTheirRecords) {
    LogCapture log;
    // The hall has a Lantern of its own, so this one is reached through its pointer and not by
    // name.
    SceneObject* lantern = World().CreateObject("Lantern");
    auto* kept = lantern->AddComponent<Vela::RememberName>();
    kept->retainInPrefab = true;
    kept->SetConstantID(300);
    SceneObject* loose = World().CreateObject("Loose");
    // Kept across scenes like the lantern but without retainInPrefab, so it must be left out of
    // the saved data with a warning.
    loose->AddComponent<Vela::RememberName>()->SetConstantID(301);
    World().KeepAcrossScenes(*lantern);
    World().KeepAcrossScenes(*loose);

    SceneObject* hero = World().CreateObject("Hero");
    auto* player = hero->AddComponent<Vela::Player>();
    SceneObject* badge = World().CreateObject("Badge");
    // Being below the hero is what makes the badge part of the player's data and not of the
    // persistent data, though it carries the same flag and component as the lantern.
    badge->transform.SetParent(&hero->transform);
    auto* badgeName = badge->AddComponent<Vela::RememberName>();
    badgeName->retainInPrefab = true;
    badgeName->SetConstantID(302);
    World().KeepAcrossScenes(*hero);

    Vela::MainData main;
    Storage().SavePersistentData(main);
    Vela::PlayerData playerData;
    Storage().SavePlayerData(*player, playerData);
    ASSERT_EQ(main.persistentScriptData.size(), 1u) << "the player's badge is not persistent data";
    EXPECT_EQ(main.persistentScriptData[0].objectID, 300);
    ASSERT_EQ(playerData.playerScriptData.size(), 1u);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning,
                             "Could not save GameObject Loose because "
                             "'Retain in prefab?' is not checked!"));

    // Renamed after saving, so the old names can only return from the two records, each loaded by
    // its own call.
    lantern->name = "Lantern (lit)";
    badge->name = "Badge (lost)";
    Storage().LoadPersistentData(main);
    Storage().LoadPlayerData(*player, playerData);
    EXPECT_EQ(lantern->name, "Lantern");
    EXPECT_EQ(badge->name, "Badge");
}

TEST_F(LevelStorageTest, RecordsAreClearedAndForgottenAsAsked) {
    Find("Box")->transform.SetPosition({1, 1, 1});
    World().DestroyNow(Find("Vase"));
    Storage().StoreCurrentLevelData();
    // Forgetting the vase and the box: the scene brings them back as authored.
    Storage().RemoveDataFromCurrentLevelData(kVase);
    Storage().RemoveDataFromCurrentLevelData(kBox);
    ASSERT_TRUE(Load("Hall"));
    Tick();
    Storage().ReturnCurrentLevelData();
    Tick();
    EXPECT_NE(Find("Vase"), nullptr);
    EXPECT_EQ(Find("Box")->transform.Position(), (Vector3{0, 0, 0}));

    Storage().ClearCurrentLevelData();
    // A scene without a record gives null, so callers have to check before using the result.
    EXPECT_EQ(Storage().GetLevelData(), nullptr);
    // Stores a record again, so that clearing everything has something to remove.
    Storage().StoreCurrentLevelData();
    Storage().ClearAllLevelData();
    EXPECT_TRUE(Storage().allLevelData.empty());
}

}  // namespace
