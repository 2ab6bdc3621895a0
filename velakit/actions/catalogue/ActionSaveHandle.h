#pragma once
// Saves or loads the game: the autosave, a slot of the listed saves, a slot from a variable, or
// a save ID. It waits until the save system reports the save or load as finished or failed,
// and a save that is refused or a file that is missing ends it at once.

#include <cstdint>
#include <optional>
#include <string>

#include "velakit/actions/Action.h"
#include "velakit/core/Event.h"
#include "velakit/save/SaveSystem.h"

namespace Vela {

class ActionSaveHandle final : public Action {
public:
    enum class SaveHandling : int32_t {
        LoadGame = 0,
        ContinueFromLastSave = 1,
        OverwriteExistingSave = 2,
        SaveNewGame = 3,
    };
    enum class SelectSaveType : int32_t {
        Autosave = 0,
        SetSlotIndex = 1,
        SlotIndexFromVariable = 2,
        SetSaveID = 3,
    };

    SaveHandling saveHandling = SaveHandling::LoadGame;
    SelectSaveType selectSaveType = SelectSaveType::Autosave;
    int32_t saveIndex = 0;
    int32_t saveIndexParameterID = -1;
    /// A global Integer variable holding the slot index.
    int32_t slotVarID = 0;
    /// A saves-list menu element whose offset is added to slot indices.
    std::string menuName;
    std::string elementName;
    bool updateLabel = false;
    bool customLabel = false;
    /// A global String variable supplying the label.
    int32_t varID = 0;
    bool doSelectiveLoad = false;
    SelectiveLoad selectiveLoad;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Save; }
    std::string_view Title() const override { return "Save or load"; }
    std::string_view Description() const override { return "Saves and loads save-game files."; }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    float Run() override;
    void Skip() override;
    void Reset(ActionList* list) override;

    /// The fields of a slot choice, which the save actions share.
    static void VisitSlotFields(Engine::FieldVisitor& visitor, SelectSaveType& selectSaveType,
                                int32_t& saveIndex, int32_t& saveIndexParameterID,
                                int32_t& slotVarID, std::string& menuName,
                                std::string& elementName);
    /// The save ID a slot choice names: 0 for the autosave, the ID itself, or the ID of the
    /// listed save at that slot index (from a global Integer variable when so chosen). Past the
    /// listed saves -1 (a new save) when `newWhenOutOfRange`, else none with the message logged.
    static std::optional<int32_t> SlotSaveID(SaveSystem& saveSystem, SelectSaveType type,
                                             int32_t saveIndex, int32_t slotVarID,
                                             bool newWhenOutOfRange, const Action& action,
                                             Engine::Object* context);

private:
    // Starts the save or load; false when it ended at once.
    bool Start(SaveSystem& saveSystem);
    void Listen(bool saving);

    // The subscriptions of a wait under way; a copy of the action starts without one.
    struct Waiting {
        EventSubscription onFinish;
        EventSubscription onFail;
        Waiting() = default;
        Waiting(const Waiting& /*other*/) {}
        Waiting& operator=(const Waiting& /*other*/) {
            onFinish = EventSubscription();
            onFail = EventSubscription();
            return *this;
        }
    };

    Engine::Ref<ActionList> parentList_;
    Waiting waiting_;
    bool reported_ = false;
    int32_t waitingForID_ = -1;
};

}  // namespace Vela
