/*
 * Names each field of a scene's record for the archive, with the last one depending on the
 * archive's version.
 */
#include "velakit/save/SingleLevelData.h"

#include "velakit/save/Archive.h"

namespace Vela {

void SingleLevelData::Sync(Archive& archive) {
    archive.Field("allScriptData", allScriptData);
    archive.Field("allTransformData", allTransformData);
    archive.Field("sceneNumber", sceneNumber);
    archive.Field("navMesh", navMesh);
    archive.Field("playerStart", playerStart);
    archive.Field("sortingMap", sortingMap);
    archive.Field("tintMap", tintMap);
    archive.Field("onLoadCutscene", onLoadCutscene);
    archive.Field("onStartCutscene", onStartCutscene);
    archive.Field("activeLists", activeLists);
    archive.Field("localVariablesData", localVariablesData);
    // Below version 2 the field is skipped, and presenceIDs keeps the value it had, which is empty
    // in a new record.
    if (archive.Version() >= 2) {
        archive.Field("presenceIDs", presenceIDs);
    }
}

}  // namespace Vela
