#pragma once
// One visited scene's stored state, kept by level storage between scene changes.

#include <cstdint>
#include <string>
#include <vector>

#include "velakit/save/SaveRecordKind.h"
#include "velakit/save/ScriptData.h"
#include "velakit/save/TransformData.h"

namespace Vela {

class Archive;

struct SingleLevelData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::SingleLevelData;

    std::vector<ScriptData> allScriptData;
    std::vector<TransformData> allTransformData;
    /// The scene's build index; two records are for the same scene when these are equal.
    int32_t sceneNumber = 0;
    // Constant IDs of the scene settings' objects; 0 for none.
    int32_t navMesh = 0;
    int32_t playerStart = 0;
    int32_t sortingMap = 0;
    int32_t tintMap = 0;
    int32_t onLoadCutscene = 0;
    int32_t onStartCutscene = 0;
    /// The scene's running action lists.
    std::string activeLists;
    /// The scene's local variables as variable-list text.
    std::string localVariablesData;
    /// Array text of the constant IDs of the objects with scene presence that the record knows
    /// of: those it holds, and those that were removed. Only these are deleted when the record
    /// is applied, so objects a newer version of the scene added survive an older record.
    std::string presenceIDs;

    void Sync(Archive& archive);
};

}  // namespace Vela
