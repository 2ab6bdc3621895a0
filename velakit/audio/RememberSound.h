#pragma once
// Remembers what a sound emitter plays. Thin for now: it saves and restores the fields every record
// starts with; the sound emitters fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberSound final : public RememberRecord<SoundData> {};

}  // namespace Vela
