#pragma once
// Saves and loads games, and carries the player's ID across scenes (persistent engine object).
// Thin for now: save files, records and player spawning arrive with the save system.

#include <cstdint>

#include "engine/scene/Component.h"

namespace Vela {

class SaveSystem final : public Engine::Component {
public:
    int32_t CurrentPlayerID() const { return currentPlayerID_; }
    void SetCurrentPlayerID(int32_t playerID) { currentPlayerID_ = playerID; }
    /// At start-up: the default player's ID.
    void SetInitialPlayerID() { currentPlayerID_ = 0; }
    /// Spawns or removes the configured players (player switching only).
    void SpawnAllPlayers() {}
    void SpawnFollowingPlayers() {}
    /// Starts a fresh save record.
    void ClearAllData() {}
    /// First frame of an arrived scene: restores its state and runs its start logic.
    void InitAfterLoad() {}
    /// Whether a save screenshot is being taken this frame.
    bool IsTakingSaveScreenshot() const { return false; }

private:
    int32_t currentPlayerID_ = 0;
};

}  // namespace Vela
