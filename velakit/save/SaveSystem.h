#pragma once
// Saves and loads games, and carries the player's ID across scenes (persistent engine object).
// Thin for now: save files, records and player spawning arrive with the save system.

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"

namespace Vela {

class iFileFormatHandler;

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

    // File formats. Game code may choose others; nothing in the framework does, so saves and
    // options are written as Binary. Set them on the main thread, before saving.
    /// The format of saves: the override when one is set, else Binary.
    static std::shared_ptr<const iFileFormatHandler> FileFormatHandler();
    /// None goes back to Binary.
    static void SetFileFormatHandler(std::shared_ptr<const iFileFormatHandler> handler);
    /// The format of options: its own override when one is set, else FileFormatHandler().
    static std::shared_ptr<const iFileFormatHandler> OptionsFileFormatHandler();
    static void SetOptionsFileFormatHandler(std::shared_ptr<const iFileFormatHandler> handler);

private:
    int32_t currentPlayerID_ = 0;
};

}  // namespace Vela
