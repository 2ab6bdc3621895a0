#pragma once
// Every stored scene at once: the scene part of a save file in the Binary and XML formats.

#include <vector>

#include "velakit/save/RecordRef.h"
#include "velakit/save/SaveRecordKind.h"
#include "velakit/save/SingleLevelData.h"

namespace Vela {

class Archive;

struct SingleLevelDataList {
    static constexpr SaveRecordKind kKind = SaveRecordKind::SingleLevelDataList;

    std::vector<SingleLevelData> levels;

    void Sync(Archive& archive);
    /// The one declaration, for callers that hold the scenes in a list of their own.
    static void SyncLevels(Archive& archive, std::vector<SingleLevelData>& levels);
    /// The record view of such a list, without copying it.
    static RecordRef Of(std::vector<SingleLevelData>& levels);
};

}  // namespace Vela
