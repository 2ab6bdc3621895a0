/*
 * Passes each field of the main save record to an archive under a fixed text name. RecordRef
 * reaches Sync through a stored function, so a file format can handle the record without knowing
 * its type. The names are literals kept apart from the members, so renaming a member does not
 * change the name the archive is given.
 */
#include "velakit/save/MainData.h"

#include "velakit/save/Archive.h"

namespace Vela {

// A member added to MainData reaches an archive only once it has a line here.
void MainData::Sync(Archive& archive) {
    archive.Field("currentPlayerID", currentPlayerID);
    archive.Field("timeScale", timeScale);
    archive.Field("previousSceneIndex", previousSceneIndex);
    // Passed on in every case, although Restore applies this text and customTokenData only when
    // loadVariables is set.
    archive.Field("runtimeVariablesData", runtimeVariablesData);
    archive.Field("customTokenData", customTokenData);
    archive.Field("menuLockData", menuLockData);
    archive.Field("menuVisibilityData", menuVisibilityData);
    archive.Field("menuElementVisibilityData", menuElementVisibilityData);
    archive.Field("menuJournalData", menuJournalData);
    archive.Field("activeArrows", activeArrows);
    archive.Field("activeConversation", activeConversation);
    archive.Field("selectedInventoryID", selectedInventoryID);
    archive.Field("isGivingItem", isGivingItem);
    archive.Field("cursorIsOff", cursorIsOff);
    archive.Field("inputIsOff", inputIsOff);
    archive.Field("interactionIsOff", interactionIsOff);
    archive.Field("menuIsOff", menuIsOff);
    archive.Field("movementIsOff", movementIsOff);
    archive.Field("cameraIsOff", cameraIsOff);
    archive.Field("triggerIsOff", triggerIsOff);
    archive.Field("playerIsOff", playerIsOff);
    archive.Field("canKeyboardControlMenusDuringGameplay", canKeyboardControlMenusDuringGameplay);
    archive.Field("toggleCursorState", toggleCursorState);
    archive.Field("musicQueueData", musicQueueData);
    archive.Field("lastMusicQueueData", lastMusicQueueData);
    archive.Field("musicTimeSamples", musicTimeSamples);
    archive.Field("lastMusicTimeSamples", lastMusicTimeSamples);
    archive.Field("oldMusicTimeSamples", oldMusicTimeSamples);
    archive.Field("ambienceQueueData", ambienceQueueData);
    archive.Field("lastAmbienceQueueData", lastAmbienceQueueData);
    archive.Field("ambienceTimeSamples", ambienceTimeSamples);
    archive.Field("lastAmbienceTimeSamples", lastAmbienceTimeSamples);
    archive.Field("oldAmbienceTimeSamples", oldAmbienceTimeSamples);
    // Travels as a plain number with no range check here; Restore checks it before casting it back
    // to the enum.
    archive.Field("movementMethod", movementMethod);
    archive.Field("activeAssetLists", activeAssetLists);
    archive.Field("activeInputsData", activeInputsData);
    archive.Field("spokenLinesData", spokenLinesData);
    archive.Field("globalObjectivesData", globalObjectivesData);
    // Gather and Restore do not name this list; LevelStorage handles persistent objects through
    // its own calls, which take the whole record.
    archive.Field("persistentScriptData", persistentScriptData);
}

}  // namespace Vela
