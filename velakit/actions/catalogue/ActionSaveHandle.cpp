/*
 * Turns one configured action into a single request to the save system, then polls until that
 * request is reported finished or failed. The first Run picks the operation through Start, which
 * works out a save ID with SlotSaveID, subscribes through Listen and only then calls the save
 * system. The event handlers set a flag and do nothing more; a later Run sees the flag and ends
 * the action through Reset. The flag, the subscriptions and the awaited ID are shared by all these
 * steps, so Reset has to clear them together before the action is used again.
 */
#include "velakit/actions/catalogue/ActionSaveHandle.h"

#include <string>

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/GlobalVariables.h"

namespace Vela {

void ActionSaveHandle::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("saveHandling", saveHandling);
    VisitSlotFields(v, selectSaveType, saveIndex, saveIndexParameterID, slotVarID, menuName,
                    elementName);
    v.Field("updateLabel", updateLabel);
    v.Field("customLabel", customLabel);
    v.Field("varID", varID);
    v.Field("doSelectiveLoad", doSelectiveLoad);
    // The selective-load switches are visited as fields of the action itself, although they live
    // in a nested struct, so their names share one level with the fields above.
    v.Field("loadVariables", selectiveLoad.loadVariables);
    v.Field("loadInventory", selectiveLoad.loadInventory);
    v.Field("loadPlayer", selectiveLoad.loadPlayer);
    v.Field("loadScene", selectiveLoad.loadScene);
    v.Field("loadSubScenes", selectiveLoad.loadSubScenes);
    v.Field("loadSceneObjects", selectiveLoad.loadSceneObjects);
}

void ActionSaveHandle::VisitSlotFields(Engine::FieldVisitor& v, SelectSaveType& selectSaveType,
                                       int32_t& saveIndex, int32_t& saveIndexParameterID,
                                       int32_t& slotVarID, std::string& menuName,
                                       std::string& elementName) {
    v.Field("selectSaveType", selectSaveType);
    v.Field("saveIndex", saveIndex);
    v.Field("saveIndexParameterID", saveIndexParameterID);
    v.Field("slotVarID", slotVarID);
    v.Field("menuName", menuName);
    v.Field("elementName", elementName);
}

// Turns a slot choice into a save ID. The autosave and a set ID return without looking at the
// listed saves; the slot choices go through the list. With three saves found, index 1 gives the ID
// of the second one, while index 3 gives -1 when newWhenOutOfRange is set and otherwise a warning
// and no value. A negative index is treated like one past the end.
std::optional<int32_t> ActionSaveHandle::SlotSaveID(SaveSystem& saveSystem, SelectSaveType type,
                                                    int32_t saveIndex, int32_t slotVarID,
                                                    bool newWhenOutOfRange, const Action& action,
                                                    Engine::Object* context) {
    switch (type) {
        case SelectSaveType::Autosave:
            return 0;
        case SelectSaveType::SetSaveID:
            return saveIndex;
        case SelectSaveType::SlotIndexFromVariable: {
            const GVar* variable = GlobalVariables::GetVariable(slotVarID);
            if (variable == nullptr) {
                // A missing variable yields no ID even when newWhenOutOfRange is set, so a save is
                // then dropped rather than written as a new one.
                action.LogWarning("Could not get save slot index - no variable found.", context);
                return std::nullopt;
            }
            // This overwrites the by-value parameter only; the action's own saveIndex field keeps
            // its configured number.
            saveIndex = variable->IntegerValue();
            break;
        }
        case SelectSaveType::SetSlotIndex:
            break;
    }
    // The list is gathered before it is counted, so the range check and the lookup work on the
    // same entries.
    saveSystem.GatherSaveFiles();
    const int32_t count = static_cast<int32_t>(saveSystem.foundSaveFiles.size());
    if (saveIndex >= 0 && saveIndex < count) {
        return saveSystem.foundSaveFiles[static_cast<size_t>(saveIndex)].saveID;
    }
    if (newWhenOutOfRange) {
        return -1;
    }
    action.LogWarning("Can't select save slot " + std::to_string(saveIndex) + " because only " +
                          std::to_string(count) + " have been found!",
                      context);
    return std::nullopt;
}

// Subscribes to one finish and one failure event for the chosen direction. The handlers capture
// this, which is why Waiting does not copy its subscriptions: a copied action would otherwise hold
// handlers that write to the original. A load takes whichever load report comes first, without
// comparing IDs.
void ActionSaveHandle::Listen(bool saving) {
    reported_ = false;
    // A report for another save (one queued before this) does not end the wait.
    if (saving) {
        waiting_.onFinish = EventManager::OnFinishSaving.Add([this](SaveFile* saveFile) {
            // A negative awaited ID means the save has no known ID yet, so any report is accepted.
            // Once the ID is known, a report without a save file no longer matches.
            if (waitingForID_ < 0 || (saveFile != nullptr && saveFile->saveID == waitingForID_)) {
                reported_ = true;
            }
        });
        waiting_.onFail = EventManager::OnFailSaving.Add([this](int32_t saveID) {
            if (waitingForID_ < 0 || saveID == waitingForID_) {
                reported_ = true;
            }
        });
    } else {
        waiting_.onFinish = EventManager::OnFinishLoading.Add([this] { reported_ = true; });
        waiting_.onFail = EventManager::OnFailLoading.Add([this](int32_t) { reported_ = true; });
    }
}

bool ActionSaveHandle::Start(SaveSystem& saveSystem) {
    const bool loading = saveHandling == SaveHandling::LoadGame ||
                         saveHandling == SaveHandling::ContinueFromLastSave;
    if (loading) {
        // Subscribing comes before the request, because a load that reports during the call would
        // otherwise go unnoticed and leave Run polling.
        Listen(false);
        if (doSelectiveLoad) {
            saveSystem.SetSelectiveLoadOptions(selectiveLoad);
        }
        bool started = false;
        if (saveHandling == SaveHandling::ContinueFromLastSave) {
            started = saveSystem.ContinueGame();
        } else if (const std::optional<int32_t> saveID =
                       SlotSaveID(saveSystem, selectSaveType, saveIndex, slotVarID, false, *this,
                                  parentList_.Get())) {
            started = saveSystem.LoadGame(*saveID);
        }
        // A report that has already arrived means there is nothing left to wait for, so Run ends
        // the action in the same call.
        return started && !reported_;
    }

    // Here -1 stands for a save that has no ID yet. SaveNewGame skips the slot lookup unless the
    // autosave is selected, which resolves to ID 0 and is written in place. Overwriting a slot
    // past the listed saves also arrives at -1 and so becomes a new save.
    const std::optional<int32_t> chosen =
        saveHandling == SaveHandling::SaveNewGame && selectSaveType != SelectSaveType::Autosave
            ? std::optional<int32_t>(-1)
            : SlotSaveID(saveSystem, selectSaveType, saveIndex, slotVarID, true, *this,
                         parentList_.Get());
    if (!chosen) {
        return false;
    }
    // The label stays empty unless both switches are on and the variable exists.
    std::string label;
    if (updateLabel && customLabel) {
        if (const GVar* variable = GlobalVariables::GetVariable(varID)) {
            label = variable->TextValue();
        }
    }
    // The awaited ID has to be in place before the request, since the handlers compare against it
    // as soon as a report arrives.
    waitingForID_ = *chosen;
    Listen(true);
    if (*chosen >= 0) {
        return saveSystem.SaveSaveGame(*chosen, updateLabel, label) && !reported_;
    }
    // The new save's ID is known once the save system announces it.
    const EventSubscription announced = EventManager::OnBeforeSaving.Add([this](int32_t saveID) {
        // Only the first announcement is taken; a later one finds the ID already set and leaves it
        // alone.
        if (waitingForID_ < 0) {
            waitingForID_ = saveID;
        }
    });
    return saveSystem.SaveNewGame(updateLabel, label) && !reported_;
}

// A positive wait asks to be called again, and 0 ends the action. The first call starts the
// operation, and later calls only check for its report.
float ActionSaveHandle::Run() {
    if (!isRunning) {
        SaveSystem* saveSystem = KickStarter::saveSystem();
        if (saveSystem == nullptr) {
            LogWarning("Cannot save or load - no save system found.", parentList_.Get());
            return 0;
        }
        if (Start(*saveSystem)) {
            isRunning = true;
            return defaultPauseTime;
        }
        // The request was refused or has already been reported, so the subscriptions made in Start
        // are dropped here.
        Reset(nullptr);
        return 0;
    }
    // A save system that is gone never reports: the wait ends too.
    if (reported_ || KickStarter::saveSystem() == nullptr) {
        Reset(nullptr);
        return 0;
    }
    return defaultPauseTime;
}

void ActionSaveHandle::Skip() {
    // Skipping a save or load cannot leave the world as running it would; it is not done.
    Reset(nullptr);
}

// Replacing the subscriptions with empty ones ends the wait, and -1 makes the next save start
// without an awaited ID.
void ActionSaveHandle::Reset(ActionList* /*list*/) {
    isRunning = false;
    waiting_.onFinish = EventSubscription();
    waiting_.onFail = EventSubscription();
    reported_ = false;
    waitingForID_ = -1;
}

}  // namespace Vela
