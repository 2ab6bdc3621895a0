/*
 * Passes the stored scenes to an archive as one "levels" field, whether they sit in this record or
 * in a caller's own list.
 */
#include "velakit/save/SingleLevelDataList.h"

#include "velakit/save/Archive.h"

namespace Vela {

void SingleLevelDataList::Sync(Archive& archive) {
    SyncLevels(archive, levels);
}

void SingleLevelDataList::SyncLevels(Archive& archive, std::vector<SingleLevelData>& levels) {
    archive.Field("levels", levels);
}

// The view keeps the list's address, so the list must outlive it.
RecordRef SingleLevelDataList::Of(std::vector<SingleLevelData>& levels) {
    return RecordRef{kKind, &levels, [](void* list, Archive& a) {
                         SyncLevels(a, *static_cast<std::vector<SingleLevelData>*>(list));
                     }};
}

}  // namespace Vela
