#pragma once
// The game's music player, kept across scenes and created on first use by the state handler.
// Thin for now: tracks and queues arrive with music and ambience.

#include "velakit/audio/Sound.h"

namespace Vela {

class Music final : public Sound {};

}  // namespace Vela
