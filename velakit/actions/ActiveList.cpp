/*
 * Carries one list's record through its life: started, queued for skipping, paused with resume
 * points, saved as text and restored. Methods that alter what the registry sorts records by, such
 * as Reset and SetResumeIndices, end in Changed, and SetList has the record filed again.
 * SetResumeIndices stores the list's parameter text beside the resume points, and Resume hands
 * both back to the list. GetSaveData writes the fields that LoadData splits again; LoadData then
 * finds the scene list or the asset and passes the record to the matching manager.
 */
#include "velakit/actions/ActiveList.h"

#include <string_view>

#include "engine/content/Assets.h"
#include "engine/core/NumberText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/ActiveListRecords.h"
#include "velakit/actions/RuntimeActionList.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/save/ConstantID.h"

namespace Vela {
namespace {

// Without a state handler the game counts as not paused.
bool GamePaused() {
    const StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr && handler->IsPaused();
}

// Empty pieces are kept, so n separators give n + 1 pieces: "7::" cut at ':' gives "7", "" and "",
// and empty text gives one empty piece. The pieces point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

/// The object with that constant ID, in `scene` when given.
Engine::SceneObject* FindByConstantID(int32_t id, const Engine::Scene* scene) {
    return scene != nullptr ? ConstantID::GetComponentInScene<Engine::SceneObject>(id, *scene)
                            : ConstantID::GetComponent<Engine::SceneObject>(id);
}

/// The action-list asset with that name among the saveable ones (or all, when there are none).
ActionListAsset* RetrieveAsset(const std::string& identity) {
    static std::vector<Engine::Ref<ActionListAsset>> cache;
    // The cache lasts between calls and is loaded again only when it is empty or its first asset
    // has gone. Other entries that have gone are stepped over in the search below.
    if (cache.empty() || !cache.front()) {
        cache.clear();
        for (ActionListAsset* asset :
             Engine::Assets().LoadAll<ActionListAsset>("SaveableData/ActionLists")) {
            cache.emplace_back(asset);
        }
        if (cache.empty()) {
            for (ActionListAsset* asset : Engine::Assets().LoadAll<ActionListAsset>("")) {
                cache.emplace_back(asset);
            }
        }
    }
    std::string wanted = identity;
    constexpr std::string_view kInstance = " (Instance)";
    // The suffix is cut out before comparing, so "Door (Instance)" finds the asset named "Door".
    if (const size_t at = wanted.find(kInstance); at != std::string::npos) {
        wanted.erase(at, kInstance.size());
    }
    for (const Engine::Ref<ActionListAsset>& asset : cache) {
        if (asset && asset->name == wanted) {
            return asset.Get();
        }
    }
    return nullptr;
}

}  // namespace

ActiveList::ActiveList() : gamePausedWhenStarted(GamePaused()) {}

ActiveList::ActiveList(ActionList* list, bool queued, int32_t start)
    : actionList(list),
      startIndex(start),
      inSkipQueue(queued),
      isRunning(true),
      gamePausedWhenStarted(GamePaused()) {
    // A runtime list also ties the record to the asset it came from; for a scene list, or for
    // null, `actionListAsset` stays empty.
    if (RuntimeActionList* instance = list != nullptr ? list->AsRuntimeList() : nullptr) {
        actionListAsset = instance->assetSource;
    }
}

// Null matches nothing, not even a record whose own list is unset or gone.
bool ActiveList::IsFor(const ActionList* list) const {
    return list != nullptr && actionList.Get() == list;
}

bool ActiveList::IsFor(const ActionListAsset* asset) const {
    return asset != nullptr && actionListAsset.Get() == asset;
}

// A record without an asset never qualifies. The pause state tested is the one noted when the
// record was made or last resumed, not the present one.
bool ActiveList::CanUnfreezePauseMenus() const {
    const ActionListAsset* asset = actionListAsset.Get();
    return asset != nullptr && asset->unfreezePauseMenus &&
           asset->actionListType == ActionListType::PauseGameplay && gamePausedWhenStarted;
}

void ActiveList::Changed() {
    // A record in no registry, such as a fresh copy, has nobody to tell.
    if (links_.registry != nullptr) {
        links_.registry->Changed(*this);
    }
}

void ActiveList::SetList(ActionList* list) {
    // The new list must be in place before Refile, which files the record under whatever list it
    // finds here. The old list is still reachable through the handle kept in the links. Refile
    // also calls Changed, so callers need not.
    actionList = list;
    if (links_.registry != nullptr) {
        links_.registry->Refile(*this);
    }
}

void ActiveList::ClearNecessity() {
    // A record that is neither running nor queued stops being necessary here. Changed only marks
    // it for purging; it stays in the registry for now.
    resumeIndices.clear();
    Changed();
}

void ActiveList::Reset(bool removeFromSkipQueue) {
    // Cleared first, so that code reached through ResetList or DestroySelf already sees the record
    // as stopped. Changed comes last, when both flags have their final values.
    isRunning = false;
    if (ActionList* list = actionList.Get()) {
        list->ResetList();
        if (auto* instance = list->AsRuntimeList()) {
            instance->DestroySelf();
        }
    }
    if (removeFromSkipQueue) {
        inSkipQueue = false;
    }
    Changed();
}

void ActiveList::Skip() {
    if (!inSkipQueue) {
        return;
    }
    if (ActionListAsset* asset = actionListAsset.Get()) {
        // The asset's old instance is destroyed before the new one starts. That can reach this
        // record through its registry, so both flags are noted beforehand and put back afterwards.
        const bool wasRunning = isRunning;
        const bool wasQueued = inSkipQueue;
        if (ActionListAssetManager* assets = KickStarter::actionListAssetManager()) {
            assets->DestroyAssetList(asset);
        }
        isRunning = wasRunning;
        inSkipQueue = wasQueued;
        Changed();
        // The asset is replayed as another list, so the record has to follow the one returned. A
        // scene list is replayed in place and needs no such change.
        SetList(AdvGame::SkipActionListAsset(asset, startIndex));
    } else if (ActionList* list = actionList.Get()) {
        list->Skip(startIndex);
    }
}

void ActiveList::UpdateParameterData() {
    // When the list has gone, the text stored earlier is kept.
    if (ActionList* list = actionList.Get()) {
        parameterData = list->GetParameterData();
    }
}

void ActiveList::SetResumeIndices(const std::vector<int32_t>& indices) {
    resumeIndices = indices;
    UpdateParameterData();
    Changed();
}

void ActiveList::Resume(RuntimeActionList* runtimeActionList, bool rerunPausedActions) {
    // The new instance must be set before the list is read below, or the resume points would go to
    // the old one.
    if (runtimeActionList != nullptr) {
        SetList(runtimeActionList);
    }
    if (ActionList* list = actionList.Get()) {
        list->Resume(startIndex, resumeIndices, parameterData, rerunPausedActions);
    }
    // Noted afresh, because the pause state may differ from when the list first started and
    // CanUnfreezePauseMenus depends on it.
    gamePausedWhenStarted = GamePaused();
    Changed();
}

std::string ActiveList::GetSaveData(const Engine::Scene* subScene) const {
    if (IsRunning()) {
        return {};
    }
    // An asset is identified by its name and a scene list by its constant ID. LoadData tells them
    // apart by whether the identity reads as a number.
    std::string identity;
    if (const ActionListAsset* asset = actionListAsset.Get()) {
        identity = AdvGame::PrepareStringForSaving(asset->name);
    } else if (const ActionList* list = actionList.Get()) {
        Engine::SceneObject& object = list->Owner();
        const ConstantID* constantID = object.GetComponent<ConstantID>();
        if (constantID == nullptr || constantID->constantID == 0) {
            VelaDebug::LogWarning("Data for the ActionList '" + object.name +
                                      "' was not saved because it has no Constant ID.",
                                  &object);
            return {};
        }
        const Engine::Scene* scene = object.GetScene();
        // Without a sub-scene only lists in the active scene are saved; with one, only lists whose
        // scene has the same build index.
        if (subScene == nullptr) {
            if (scene != Engine::SceneWorld::Get().ActiveScene()) {
                return {};
            }
        } else if (scene == nullptr || scene->BuildIndex() != subScene->BuildIndex()) {
            return {};
        }
        identity = Engine::NumberText::FormatInt(constantID->constantID);
    }
    // The indices share one field, so they are joined with "]" and not with the field separator.
    // Constant ID 1234, resume points 2 and 5, start index 0 and a queued, stopped record give
    // "1234:2]5:0:1:0::" and then the parameter text.
    std::string indices;
    for (size_t r = 0; r < resumeIndices.size(); ++r) {
        if (r > 0) {
            indices += ']';
        }
        indices += Engine::NumberText::FormatInt(resumeIndices[r]);
    }
    // The sixth field names the conversation to start at the end; conversations do not exist
    // yet, so it is always empty.
    return identity + ":" + indices + ":" + Engine::NumberText::FormatInt(startIndex) + ":" +
           (inSkipQueue ? "1" : "0") + ":" + (isRunning ? "1" : "0") +
           "::" + AdvGame::PrepareStringForSaving(parameterData);
}

void ActiveList::LoadData(const std::string& text, const Engine::Scene* subScene) {
    if (text.empty()) {
        return;
    }
    const std::vector<std::string_view> fields = Split(text, ':');
    constexpr size_t kFields = 7;
    if (fields.size() < kFields) {
        VelaDebug::LogWarning("ActionList save data '" + text + "' is missing " +
                              std::to_string(kFields - fields.size()) +
                              " of its fields; the rest is restored.");
    }
    // Fields past the end read as empty: a missing start index leaves the present one alone, and a
    // missing queue flag means not queued.
    auto field = [&](size_t index) {
        return index < fields.size() ? fields[index] : std::string_view();
    };
    const std::string identity = AdvGame::PrepareStringForLoading(std::string(field(0)));

    resumeIndices.clear();
    if (!field(1).empty()) {
        // Bad points are dropped one at a time, so "2]x]-1]5" restores 2 and 5.
        for (const std::string_view piece : Split(field(1), ']')) {
            int32_t index = 0;
            if (Engine::NumberText::TryParseInt32(piece, index) && index >= 0) {
                resumeIndices.push_back(index);
            }
        }
    }
    if (!field(2).empty() && !Engine::NumberText::TryParseInt32(field(2), startIndex)) {
        VelaDebug::LogWarning("ActionList save data '" + text +
                              "' has an unreadable start index; 0 is used.");
        startIndex = 0;
    }
    inSkipQueue = field(3) == "1";
    // Field 4 says whether the list was running. Nothing restarts a list from its record, so a
    // record loaded as running would block gameplay for ever and never be saved again: a loaded
    // record is never running.
    isRunning = false;
    // Field 5 is the conversation's constant ID (see GetSaveData).
    std::string parameterText;
    for (size_t f = 6; f < fields.size(); ++f) {
        // Older texts wrote the parameter text unescaped; one that holds ":" keeps its pieces.
        if (f > 6) {
            parameterText += ':';
        }
        parameterText += fields[f];
    }
    parameterData = AdvGame::PrepareStringForLoading(parameterText);

    // Managers take shared pointers. A record that no shared pointer holds is therefore copied,
    // and the copy, which carries the fields read above, is registered while this one stays
    // outside. This has to come after the parsing.
    std::shared_ptr<ActiveList> self = weak_from_this().lock();
    if (!self) {
        self = std::make_shared<ActiveList>(*this);
    }
    int32_t constantID = 0;
    // A numeric identity is looked up only as a constant ID. When no object has it, or the object
    // has no list, the record is dropped without a warning.
    if (Engine::NumberText::TryParseInt32(identity, constantID)) {
        Engine::SceneObject* object = FindByConstantID(constantID, subScene);
        ActionList* list = object != nullptr ? object->GetComponent<ActionList>() : nullptr;
        ActionListManager* manager = KickStarter::actionListManager();
        if (list != nullptr && manager != nullptr) {
            self->SetList(list);
            manager->AddToList(self);
        }
    } else if (!identity.empty()) {
        ActionListAsset* asset = RetrieveAsset(identity);
        if (asset == nullptr) {
            VelaDebug::LogWarning("Could not restore data related to the ActionList asset '" +
                                  identity +
                                  "' - to restore it correctly, the asset must be placed in a "
                                  "folder named Resources.");
            return;
        }
        if (ActionListAssetManager* assets = KickStarter::actionListAssetManager()) {
            // The asset is set before the record is handed over, because a registry files a record
            // under the asset it names at the moment it is added.
            self->actionListAsset = asset;
            assets->AddToList(self);
        }
    }
}

std::string ActiveList::ShowGUI() const {
    const ActionList* list = actionList.Get();
    return list != nullptr ? list->ListName() : std::string();
}

}  // namespace Vela
