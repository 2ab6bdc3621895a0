#pragma once
// A saved game: the game-wide record and one record per player character.

#include <cstdint>
#include <vector>

#include "velakit/save/MainData.h"
#include "velakit/save/PlayerData.h"
#include "velakit/save/SaveRecordKind.h"

namespace Vela {

class Archive;

struct SaveData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::SaveData;

    MainData mainData;
    /// At most one record per player ID, in the order they were first created.
    std::vector<PlayerData> playerData;

    void Sync(Archive& archive);
};

}  // namespace Vela
