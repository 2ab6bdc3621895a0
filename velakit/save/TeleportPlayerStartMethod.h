#pragma once
// How a player's start marker in another scene is chosen when it arrives there.

#include <cstdint>

namespace Vela {

enum class TeleportPlayerStartMethod : int32_t {
    /// The scene's default marker.
    SceneDefault = 0,
    /// The scene's marker for the scene the player comes from.
    BasedOnPrevious = 1,
    /// The marker with a given constant ID.
    EnteredHere = 2,
};

inline constexpr int32_t kTeleportPlayerStartMethodCount = 3;

}  // namespace Vela
