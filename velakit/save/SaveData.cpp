/*
 * Passes the main record and then the player records through one Sync.
 */
#include "velakit/save/SaveData.h"

#include "velakit/save/Archive.h"

namespace Vela {

void SaveData::Sync(Archive& archive) {
    archive.Field("mainData", mainData);
    archive.Field("playerData", playerData);
}

}  // namespace Vela
