#pragma once
// Remembers a character's footstep sounds. Thin for now: it saves and restores the fields every
// record starts with; the characters fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberFootstepSounds final : public RememberRecord<FootstepSoundData> {};

}  // namespace Vela
