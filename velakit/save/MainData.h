#pragma once
// The game-wide part of a save. Each field is written and read by the subsystem that owns it;
// the comments say which where it is not obvious.

#include <cstdint>
#include <string>
#include <vector>

#include "velakit/save/SaveRecordKind.h"
#include "velakit/save/ScriptData.h"

namespace Vela {

class Archive;

struct MainData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::MainData;

    /// The active player's ID, or the settings' empty-player ID without a player.
    int32_t currentPlayerID = 0;
    float timeScale = 1;
    /// Build index of the previous main scene.
    int32_t previousSceneIndex = -1;
    /// Global variables as variable-list text, without the options-linked ones.
    std::string runtimeVariablesData;
    std::string customTokenData;
    std::string menuLockData;
    std::string menuVisibilityData;
    std::string menuElementVisibilityData;
    std::string menuJournalData;
    /// Constant ID of the arrow prompt on screen; 0 for none.
    int32_t activeArrows = 0;
    /// Constant ID of the open conversation; 0 for none.
    int32_t activeConversation = 0;
    /// The selected inventory item's ID; -1 for none.
    int32_t selectedInventoryID = -1;
    bool isGivingItem = false;
    // The system locks of the state handler.
    bool cursorIsOff = false;
    bool inputIsOff = false;
    bool interactionIsOff = false;
    bool menuIsOff = false;
    bool movementIsOff = false;
    bool cameraIsOff = false;
    bool triggerIsOff = false;
    bool playerIsOff = false;
    bool canKeyboardControlMenusDuringGameplay = false;
    /// Cursor toggle on load: 1 on, 2 off, 0 leave as is.
    int32_t toggleCursorState = 0;
    std::string musicQueueData;
    std::string lastMusicQueueData;
    int32_t musicTimeSamples = 0;
    int32_t lastMusicTimeSamples = 0;
    std::string oldMusicTimeSamples;
    std::string ambienceQueueData;
    std::string lastAmbienceQueueData;
    int32_t ambienceTimeSamples = 0;
    int32_t lastAmbienceTimeSamples = 0;
    std::string oldAmbienceTimeSamples;
    /// The settings' movement method, restored into the settings on load.
    int32_t movementMethod = 0;
    /// Running asset-based action lists.
    std::string activeAssetLists;
    std::string activeInputsData;
    /// IDs of the speech lines already spoken, joined by ":".
    std::string spokenLinesData;
    std::string globalObjectivesData;
    /// Remembered objects that survive scene changes, except those on players.
    std::vector<ScriptData> persistentScriptData;

    void Sync(Archive& archive);
};

}  // namespace Vela
