/*
 * Stores what a scene held under its build index and applies that record when the scene is
 * returned to. A record covers transforms, the texts of remembered components, action lists, scene
 * settings, local variables and the numbers of objects known to the scene, from which a return
 * tells which objects had been removed. Remembered components on persistent and player objects
 * take a separate path, into MainData and PlayerData. Save and load hooks can remove components or
 * unload scenes midway, so these are held by handle and checked again before use.
 */
#include "velakit/save/LevelStorage.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/content/Instantiate.h"
#include "engine/core/NumberText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/characters/NavMeshBase.h"
#include "velakit/characters/Player.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/effects/FollowSortingMap.h"
#include "velakit/effects/SortingMap.h"
#include "velakit/save/ArrayText.h"
#include "velakit/save/MainData.h"
#include "velakit/save/PlayerData.h"
#include "velakit/save/Remember.h"
#include "velakit/save/RememberTransform.h"
#include "velakit/save/SaveablePrefabs.h"
#include "velakit/save/Serializer.h"
#include "velakit/save/VariablesText.h"
#include "velakit/scenes/SceneChanger.h"
#include "velakit/scenes/SceneSettings.h"
#include "velakit/variables/LocalVariables.h"

namespace Vela {
namespace {

template <class T>
using Refs = std::vector<Engine::Ref<T>>;

/// The first T among the scene's objects, active or not.
template <class T>
T* FindInScene(const Engine::Scene& scene) {
    for (const Engine::SceneObject* root : scene.Roots()) {
        if (T* found = root->GetComponentInChildren<T>(true)) {
            return found;
        }
    }
    return nullptr;
}

/// The constant ID of a settings' object, 0 for none; unreported, as a setting may be unset.
int32_t IDOf(const Engine::Component* component) {
    return Serializer::GetConstantID(component != nullptr ? &component->Owner() : nullptr, false);
}
int32_t IDOf(const Engine::SceneObject* object) {
    return Serializer::GetConstantID(object, false);
}

void WarnUnnumbered(const Engine::SceneObject& object) {
    VelaDebug::LogWarning(
        "GameObject " + object.name + " was not saved because its ConstantID has not been set!",
        const_cast<Engine::SceneObject*>(&object));
}

/// The settings and local variables of a scene: a sub-scene's own, else the active scene's.
SceneSettings* SettingsOf(const Engine::Scene& scene, bool isSubScene) {
    // Either way the result may be null, which the callers check for.
    return isSubScene ? FindInScene<SceneSettings>(scene) : KickStarter::sceneSettings();
}
LocalVariables* LocalVariablesOf(const Engine::Scene& scene, bool isSubScene) {
    return isSubScene ? FindInScene<LocalVariables>(scene) : KickStarter::localVariables();
}

/// Where a record is applied, for messages: "scene Hall".
std::string SceneLabel(const Engine::Scene& scene) {
    return "scene " + scene.name;
}

/// Offers each record to the components with its number; the first that cannot read a record
/// none of them takes is reported, and that record changes nothing.
void LoadScripts(const std::vector<ScriptData>& records, const Refs<Remember>& candidates,
                 const std::string& where, bool activeOnly) {
    // Several components can carry one number, for instance when they sit on the same object, so
    // each number leads to a list.
    std::unordered_map<int32_t, Refs<Remember>> byID;
    for (const Engine::Ref<Remember>& ref : candidates) {
        if (const Remember* live = ref.Get()) {
            byID[live->constantID].push_back(ref);
        }
    }
    for (const ScriptData& record : records) {
        const auto found = byID.find(record.objectID);
        // A record with no data, or with a number that no candidate carries, is skipped without a
        // warning.
        if (record.data.empty() || found == byID.end()) {
            continue;
        }
        bool taken = false;
        std::string firstError;
        for (const Engine::Ref<Remember>& ref : found->second) {
            // Loading one component may remove another: one that is gone is skipped.
            Remember* live = ref.Get();
            // The number is compared again because an earlier load hook may have given the
            // component another one since the map was built.
            if (live == nullptr || (activeOnly && !live->IsActiveAndEnabled()) ||
                live->constantID != record.objectID) {
                continue;
            }
            std::string error;
            // The loop goes on after a success, so each component with the number gets the record.
            // If two share number 12 and only the second can read the text, the first one's error
            // is dropped.
            if (live->ReadData(record.data, error)) {
                taken = true;
            } else if (firstError.empty()) {
                firstError = error;
            }
        }
        if (!taken && !firstError.empty()) {
            VelaDebug::LogWarning(
                "Could not restore the saved state of the object with Constant ID " +
                Engine::NumberText::FormatInt(record.objectID) + " in " + where + ": " +
                firstError);
        }
    }
}

/// The records of remembered components that must be saved with `retainInPrefab`.
std::vector<ScriptData> SaveRetained(const Refs<Remember>& components) {
    std::vector<ScriptData> records;
    for (const Engine::Ref<Remember>& ref : components) {
        Remember* live = ref.Get();
        if (live == nullptr) {
            continue;
        }
        // Unlike the scene records, these include components that are not enabled. Those refused
        // here are named in a warning and the rest are still saved.
        if (live->constantID == 0) {
            WarnUnnumbered(live->Owner());
        } else if (!live->retainInPrefab) {
            VelaDebug::LogWarning("Could not save GameObject " + live->Owner().name +
                                      " because 'Retain in prefab?' is not checked!",
                                  &live->Owner());
        } else {
            records.push_back({live->constantID, live->SaveData()});
        }
    }
    return records;
}

Refs<Remember> RememberedOn(const Player& player) {
    std::vector<Remember*> found;
    // Components on inactive objects are included. The raw pointers become handles at once, as
    // loading one component may destroy another.
    player.Owner().GetComponentsInChildren(found, true);
    return Refs<Remember>(found.begin(), found.end());
}

std::vector<int32_t> ReadPresenceIDs(const SingleLevelData& data, const Engine::Scene& scene) {
    if (data.presenceIDs.empty()) {
        return {};
    }
    ReadResult<std::vector<int32_t>> ids = ArrayText::StringToIntArray(data.presenceIDs);
    if (!ids) {
        // Without them nothing is known to have been removed: everything stays.
        VelaDebug::LogWarning("Could not read which objects " + SceneLabel(scene) +
                              " had when it was stored: " + ids.Error());
        return {};
    }
    return std::move(*ids);
}

}  // namespace

void LevelStorage::OnInitPersistentEngine() {
    // Clearing also notes the objects of the scenes already open, so presence tracking starts from
    // what they hold.
    ClearAllLevelData();
}

// Storing --------------------------------------------------------------------------------------

void LevelStorage::StoreCurrentLevelData() {
    if (const Engine::Scene* active = Engine::SceneWorld::Get().ActiveScene()) {
        StoreSceneData(SaveSceneData(*active, false));
    }
}

void LevelStorage::StoreSubSceneData(const Engine::Scene& subScene) {
    StoreSceneData(SaveSceneData(subScene, true));
}

void LevelStorage::StoreAllOpenLevelData() {
    Engine::SceneWorld& world = Engine::SceneWorld::Get();
    // The active scene goes first and is then left out of the loop, so that it is stored with its
    // own settings and not as a sub-scene.
    StoreCurrentLevelData();
    // A copy: storing runs the components' own save hooks, which may load or unload scenes.
    const std::vector<Engine::Scene*> open = world.LoadedScenes();
    // The handles turn null for scenes unloaded meanwhile, and the active scene is asked for on
    // each turn because a hook may have changed it.
    for (const Engine::Ref<Engine::Scene>& scene : Refs<Engine::Scene>(open.begin(), open.end())) {
        if (scene && scene.Get() != world.ActiveScene()) {
            StoreSubSceneData(*scene);
        }
    }
}

SingleLevelData LevelStorage::SaveSceneData(const Engine::Scene& scene, bool isSubScene) {
    SingleLevelData data;
    // The build index is the key under which StoreSceneData files the record and GetLevelData
    // finds it.
    data.sceneNumber = scene.BuildIndex();

    std::unordered_set<int32_t> recordedPresence;
    for (const Engine::Ref<RememberTransform>& ref :
         ConstantID::GetComponents<RememberTransform>(scene)) {
        const RememberTransform* live = ref.Get();
        if (live == nullptr) {
            continue;
        }
        if (live->constantID == 0) {
            WarnUnnumbered(live->Owner());
            continue;
        }
        data.allTransformData.push_back(live->SaveTransformData());
        // The transform is recorded either way, but only components with this flag count towards
        // presence; without it an object is never deleted on return.
        if (live->saveScenePresence) {
            recordedPresence.insert(live->constantID);
        }
    }
    for (const Engine::Ref<Remember>& ref : ConstantID::GetComponents<Remember>(scene)) {
        Remember* live = ref.Get();
        // Disabled components are left out here, which matches UnloadScriptData offering records
        // to enabled ones only.
        if (live == nullptr || !live->IsActiveAndEnabled()) {
            continue;
        }
        if (live->constantID == 0) {
            WarnUnnumbered(live->Owner());
            continue;
        }
        data.allScriptData.push_back({live->constantID, live->SaveData()});
    }

    if (ActionListManager* lists = KickStarter::actionListManager()) {
        // A null scene stands for the active one; LoadSceneData passes its argument by the same
        // rule.
        data.activeLists = lists->GetSaveData(isSubScene ? &scene : nullptr);
    }
    if (const SceneSettings* settings = SettingsOf(scene, isSubScene)) {
        // A setting that is empty or has no number is stored as 0, and LoadSceneSettings then
        // leaves the scene's own value in place.
        data.navMesh = IDOf(settings->navMesh.Get());
        data.playerStart = IDOf(settings->defaultPlayerStart.Get());
        data.sortingMap = IDOf(settings->sortingMap.Get());
        data.tintMap = IDOf(settings->tintMap.Get());
        data.onLoadCutscene = IDOf(settings->cutsceneOnLoad.Get());
        data.onStartCutscene = IDOf(settings->cutsceneOnStart.Get());
    }
    if (LocalVariables* locals = LocalVariablesOf(scene, isSubScene)) {
        data.localVariablesData =
            VariablesText::CreateVariablesData(locals->localVars, false, VariableLocation::Local);
    }
    data.presenceIDs = PresenceIDsOf(scene, recordedPresence);
    return data;
}

std::string LevelStorage::PresenceIDsOf(const Engine::Scene& scene,
                                        const std::unordered_set<int32_t>& recorded) {
    // The record knows of the objects it holds, and of those that were in the scene (this run, or
    // when it was stored before) and are gone now. One that still exists but was left out (its
    // object is inactive) is not known to be gone, so it is not deleted on return.
    std::unordered_set<int32_t> known = recorded;
    std::unordered_set<int32_t> gone;
    // Suppose 10, 11 and 12 were seen, 10 is recorded, 11 was destroyed and 12 is inactive. `gone`
    // starts with all three and loses 10 and 12, which still exist, so the result lists 10 and 11.
    // On return 11 has no transform record and is deleted, while 12 is unknown and stays.
    if (const auto seen = presenceSeen_.find(scene.BuildIndex()); seen != presenceSeen_.end()) {
        gone = seen->second;
    }
    // Carries over objects removed on earlier visits. This needs the old record, so it must run
    // before StoreSceneData replaces it.
    if (const SingleLevelData* previous = GetLevelData(scene.BuildIndex())) {
        for (int32_t id : ReadPresenceIDs(*previous, scene)) {
            gone.insert(id);
        }
    }
    for (const Engine::SceneObject* root : scene.Roots()) {
        std::vector<RememberTransform*> existing;
        root->GetComponentsInChildren(existing, true);
        for (const RememberTransform* remembered : existing) {
            gone.erase(remembered->constantID);
        }
    }
    known.insert(gone.begin(), gone.end());
    std::vector<int32_t> sorted(known.begin(), known.end());
    // The set has no defined order; sorting makes equal sets give equal text.
    std::sort(sorted.begin(), sorted.end());
    return ArrayText::ArrayToString(sorted);
}

void LevelStorage::StoreSceneData(SingleLevelData data) {
    // Replacing in place keeps at most one record for each scene number, and the last one stored
    // wins.
    for (SingleLevelData& existing : allLevelData) {
        if (existing.sceneNumber == data.sceneNumber) {
            existing = std::move(data);
            return;
        }
    }
    allLevelData.push_back(std::move(data));
}

// Returning ------------------------------------------------------------------------------------

void LevelStorage::ReturnCurrentLevelData() {
    // Nothing happens without an active scene or without a record for it, so a scene entered for
    // the first time keeps its authored state.
    const Engine::Scene* active = Engine::SceneWorld::Get().ActiveScene();
    if (active == nullptr) {
        return;
    }
    // A copy: applying it runs the components' own load hooks, which may store scenes.
    if (const SingleLevelData* data = GetLevelData(active->BuildIndex())) {
        LoadSceneData(SingleLevelData(*data), *active, false);
    }
}

void LevelStorage::ReturnSubSceneData(const Engine::Scene& subScene) {
    // The pointer leads into allLevelData, which may reallocate when a load hook stores a scene,
    // so the record is copied here as well.
    if (const SingleLevelData* data = GetLevelData(subScene.BuildIndex())) {
        LoadSceneData(SingleLevelData(*data), subScene, true);
    }
}

void LevelStorage::LoadSceneData(const SingleLevelData& data, const Engine::Scene& scene,
                                 bool isSubScene) {
    // Loading may unload the scene: it is held by handle from here on.
    const Engine::Ref<Engine::Scene> held(&scene);
    if (ActionListManager* lists = KickStarter::actionListManager()) {
        lists->LoadData(data.activeLists, isSubScene ? &scene : nullptr);
    }
    if (SceneSettings* settings = SettingsOf(scene, isSubScene)) {
        LoadSceneSettings(data, *settings, scene);
    }
    // The scene is checked again before each further step, as the previous one may have unloaded
    // it. Transforms come before scripts because they delete objects and bring others back;
    // UnloadScriptData gathers its components afterwards and so can reach those on the new copies.
    if (held) {
        UnloadTransformData(data, *held);
    }
    if (held) {
        UnloadScriptData(data.allScriptData, *held);
    }
    if (held) {
        if (LocalVariables* locals = LocalVariablesOf(*held, isSubScene)) {
            VariablesText::UnloadVariablesData(data.localVariablesData, locals->localVars, false,
                                               VariableLocation::Local, held.Get());
        }
    }
}

void LevelStorage::LoadSceneSettings(const SingleLevelData& data, SceneSettings& settings,
                                     const Engine::Scene& scene) {
    // Assigns only when the number is found in this very scene. A stored 0, or the number of an
    // object that no longer exists, keeps the present setting, and an object of another open scene
    // with the same number is not picked.
    const auto assign = [&scene](auto& field, int32_t id) {
        using Target = std::remove_pointer_t<decltype(field.Get())>;
        if (Target* found = ConstantID::GetComponentInScene<Target>(id, scene)) {
            field = found;
        }
    };
    assign(settings.cutsceneOnLoad, data.onLoadCutscene);
    assign(settings.cutsceneOnStart, data.onStartCutscene);
    assign(settings.defaultPlayerStart, data.playerStart);
    // The old map is remembered only to compare pointers, so the followers are updated just when
    // the setting has changed.
    const SortingMap* sortingMap = settings.sortingMap.Get();
    assign(settings.sortingMap, data.sortingMap);
    if (sortingMap != settings.sortingMap.Get()) {
        if (const StateHandler* handler = KickStarter::stateHandler()) {
            handler->FollowSortingMaps().ForEach(
                [](FollowSortingMap& follower) { follower.UpdateSortingMap(); });
        }
    }
    assign(settings.tintMap, data.tintMap);
    assign(settings.navMesh, data.navMesh);
}

void LevelStorage::UnloadTransformData(const SingleLevelData& data, const Engine::Scene& scene) {
    // Gathered before anything is brought back, so the deletion check below does not meet the
    // copies made further down.
    const Refs<RememberTransform> inScene = ConstantID::GetComponents<RememberTransform>(scene);
    std::unordered_set<int32_t> recorded;
    for (const TransformData& record : data.allTransformData) {
        recorded.insert(record.objectID);
    }
    const std::vector<int32_t> knownIDs = ReadPresenceIDs(data, scene);
    const std::unordered_set<int32_t> known(knownIDs.begin(), knownIDs.end());

    std::unordered_map<int32_t, Engine::Ref<RememberTransform>> byID;
    for (const Engine::Ref<RememberTransform>& ref : inScene) {
        RememberTransform* live = ref.Get();
        if (live == nullptr) {
            continue;
        }
        const int32_t id = live->constantID;
        // With transform records for 10 only and known numbers 10 and 11, object 11 is deleted.
        // Object 12 is in neither set: the record never knew of it, so it stays. Components with
        // savePrevented set are exempt from deletion.
        if (live->saveScenePresence && !live->savePrevented && !recorded.contains(id) &&
            known.contains(id)) {
            // It was removed before the scene was left.
            if (SceneChanger* changer = KickStarter::sceneChanger()) {
                changer->ScheduleForDeletion(&live->Owner());
            } else {
                Engine::SceneWorld::Get().Destroy(&live->Owner());
            }
            continue;
        }
        // If several components share a number, the first keeps the place and is the only one to
        // receive the transform record.
        byID.try_emplace(id, ref);
    }

    SaveablePrefabs prefabs;
    for (const TransformData& record : data.allTransformData) {
        const auto found = byID.find(record.objectID);
        RememberTransform* target = found != byID.end() ? found->second.Get() : nullptr;
        // Only a number that had no component in the scene is brought back. One that was found but
        // has been destroyed since then has a null handle and is left alone.
        if (target == nullptr && found == byID.end() && record.bringBack && !record.savePrevented) {
            target = BringBack(record, scene, prefabs);
        }
        if (target != nullptr) {
            // A copy just brought back takes its saved transform through the same call as an
            // object that was already there.
            target->LoadTransformData(record);
        }
    }
    // Done after the loop, when the copies that were brought back exist too.
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->IgnoreNavMeshCollisions();
    }
}

RememberTransform* LevelStorage::BringBack(const TransformData& record, const Engine::Scene& scene,
                                           SaveablePrefabs& prefabs) {
    // A spawned copy has a number of its own and names its template separately. A record with
    // objectID 1073741830 and linkedPrefabID 42 uses template 42, and the copy is renumbered to
    // 1073741830 below. With linkedPrefabID 0 the template is looked up by objectID, and the copy
    // keeps the numbers it came with.
    const int32_t templateID = record.linkedPrefabID != 0 ? record.linkedPrefabID : record.objectID;
    Engine::ObjectTemplate* objectTemplate = prefabs.WithConstantID(templateID);
    if (objectTemplate == nullptr) {
        VelaDebug::LogWarning("Could not find Resources prefab with ID " +
                              Engine::NumberText::FormatInt(record.objectID) +
                              " - is it placed in a Resources folder?");
        return nullptr;
    }
    Engine::SceneObject* copy =
        Engine::Instantiate(*objectTemplate, const_cast<Engine::Scene&>(scene));
    if (copy == nullptr) {
        return nullptr;
    }
    copy->name = objectTemplate->name;
    if (record.linkedPrefabID != 0) {
        std::vector<ConstantID*> ids;
        copy->GetComponents(ids);
        for (ConstantID* id : ids) {
            // All ConstantIDs on the object take the saved number, since script records are
            // matched by it too.
            id->SetConstantID(record.objectID);
        }
    }
    if (StateHandler* handler = KickStarter::stateHandler()) {
        // Keeps NewSpawnedID from starting at or below this number for the next spawned copy.
        handler->GetConstantIDManager().NoteUsedID(record.objectID);
    }
    // This is null when the template has no RememberTransform; the caller then applies no
    // transform, but the copy remains in the scene.
    return copy->GetComponent<RememberTransform>();
}

void LevelStorage::UnloadScriptData(const std::vector<ScriptData>& records,
                                    const Engine::Scene& scene) {
    // The last argument restricts loading to enabled components, the same ones that SaveSceneData
    // stores.
    LoadScripts(records, ConstantID::GetComponents<Remember>(scene), SceneLabel(scene), true);
}

// Records --------------------------------------------------------------------------------------

SingleLevelData* LevelStorage::GetLevelData(int32_t sceneNumber) {
    for (SingleLevelData& data : allLevelData) {
        if (data.sceneNumber == sceneNumber) {
            // The pointer is into the vector: do not keep it across anything that stores or clears
            // scene records.
            return &data;
        }
    }
    return nullptr;
}

SingleLevelData* LevelStorage::GetLevelData() {
    const Engine::Scene* active = Engine::SceneWorld::Get().ActiveScene();
    return active != nullptr ? GetLevelData(active->BuildIndex()) : nullptr;
}

void LevelStorage::ClearAllLevelData() {
    allLevelData = {};
    // This has to come before the refill below. Without the refill, an object destroyed after the
    // clear could be missing from the next record and would reappear when the scene is loaded
    // again.
    presenceSeen_.clear();
    // What the open scenes hold now is what a record of them will know of.
    std::vector<RememberTransform*> open;
    Engine::SceneWorld::Get().FindAll(open, true);
    for (const RememberTransform* remembered : open) {
        if (remembered->saveScenePresence) {
            NoteScenePresence(*remembered);
        }
    }
}

void LevelStorage::ClearLevelData(int32_t sceneIndex) {
    // presenceSeen_ is left as it is, so a later record of this scene still knows of objects
    // removed during this run.
    std::erase_if(allLevelData, [sceneIndex](const SingleLevelData& data) {
        return data.sceneNumber == sceneIndex;
    });
}

void LevelStorage::ClearCurrentLevelData() {
    if (const Engine::Scene* active = Engine::SceneWorld::Get().ActiveScene()) {
        ClearLevelData(active->BuildIndex());
    }
}

void LevelStorage::RemoveDataFromCurrentLevelData(int32_t constantID) {
    SingleLevelData* data = GetLevelData();
    if (data == nullptr) {
        return;
    }
    // Script records, transform records and presence numbers must all lose the number. If only the
    // transform record went, UnloadTransformData would find a known object without a record and
    // delete it. presenceSeen_ keeps the number, so storing the scene again can list it once more.
    std::erase_if(data->allScriptData,
                  [constantID](const ScriptData& record) { return record.objectID == constantID; });
    std::erase_if(data->allTransformData, [constantID](const TransformData& record) {
        return record.objectID == constantID;
    });
    // Forgotten entirely: an object the record no longer holds must not count as removed.
    if (const Engine::Scene* active = Engine::SceneWorld::Get().ActiveScene()) {
        std::vector<int32_t> ids = ReadPresenceIDs(*data, *active);
        std::erase(ids, constantID);
        data->presenceIDs = ArrayText::ArrayToString(ids);
    }
}

bool LevelStorage::ReplaceAllLevelData(std::string_view roomData,
                                       const iFileFormatHandler& format) {
    // The whole list is decoded before anything is replaced, so a failure leaves allLevelData
    // untouched.
    ReadResult<std::vector<SingleLevelData>> levels = format.DeserializeAllRoomData(roomData);
    if (!levels) {
        VelaDebug::LogError("Could not read the stored scenes of the save (" + levels.Error() +
                            "); every scene keeps the state it had.");
        return false;
    }
    ReplaceAllLevelData(std::move(*levels));
    return true;
}

void LevelStorage::ReplaceAllLevelData(std::vector<SingleLevelData> levels) {
    allLevelData = {};
    for (SingleLevelData& data : levels) {
        for (const TransformData& record : data.allTransformData) {
            // The numbers are noted before the record is moved away, so that copies spawned later
            // do not take one that belongs to a stored object, even in a scene that is not open.
            NoteUsedID(record.objectID);
        }
        NoteRecordedIDs(data.allScriptData);
        // Going through StoreSceneData means that if the list names a scene twice, the later
        // record replaces the earlier one.
        StoreSceneData(std::move(data));
    }
}

// Persistent and player objects ----------------------------------------------------------------

void LevelStorage::SavePersistentData(MainData& mainData) {
    const StateHandler* handler = KickStarter::stateHandler();
    if (handler == nullptr) {
        return;
    }
    // The menus' remembered components are part of this list as well, and they too need a number
    // and retainInPrefab to be saved.
    mainData.persistentScriptData = SaveRetained(
        handler->GetConstantIDManager().GetPersistentButNotPlayerComponents<Remember>());
}

void LevelStorage::LoadPersistentData(const MainData& mainData) {
    const StateHandler* handler = KickStarter::stateHandler();
    if (handler == nullptr) {
        return;
    }
    // Noted first, because a load hook may spawn copies and their numbers must lie above those in
    // the records.
    NoteRecordedIDs(mainData.persistentScriptData);
    // Components that are not enabled are included, as SaveRetained stores them too.
    LoadScripts(mainData.persistentScriptData,
                handler->GetConstantIDManager().GetPersistentButNotPlayerComponents<Remember>(),
                "the objects kept across scenes", false);
}

void LevelStorage::SavePlayerData(const Player& player, PlayerData& playerData) {
    // Searches the player's own hierarchy, which SavePersistentData leaves out, so the two records
    // do not both hold a player's components.
    playerData.playerScriptData = SaveRetained(RememberedOn(player));
}

void LevelStorage::LoadPlayerData(const Player& player, const PlayerData& playerData) {
    // As with persistent data, the numbers are noted before any hook runs.
    NoteRecordedIDs(playerData.playerScriptData);
    LoadScripts(playerData.playerScriptData, RememberedOn(player), "player " + player.Owner().name,
                false);
}

void LevelStorage::NoteScenePresence(const RememberTransform& remembered) {
    const Engine::Scene* scene = remembered.Owner().GetScene();
    // Objects in the persistent scene belong to no scene's record, and 0 cannot identify an
    // object, so neither is noted.
    if (scene != nullptr && !scene->IsPersistent() && remembered.constantID != 0) {
        // Numbers stay in the set after their objects are destroyed; PresenceIDsOf relies on this
        // to tell which ones are gone.
        presenceSeen_[scene->BuildIndex()].insert(remembered.constantID);
    }
}

void LevelStorage::NoteRecordedIDs(const std::vector<ScriptData>& records) {
    for (const ScriptData& record : records) {
        NoteUsedID(record.objectID);
    }
}

void LevelStorage::NoteUsedID(int32_t id) {
    // Without a state handler there is no registry to inform, and the number is simply not noted.
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->GetConstantIDManager().NoteUsedID(id);
    }
}

}  // namespace Vela
