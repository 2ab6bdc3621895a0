#pragma once
// The game's ambience player, kept across scenes and created on first use by the state handler.
// Thin for now: tracks and queues arrive with music and ambience.

#include "velakit/audio/Sound.h"

namespace Vela {

class Ambience final : public Sound {};

}  // namespace Vela
