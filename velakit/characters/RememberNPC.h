#pragma once
// Remembers a non-player character's place, looks and movement. Thin for now: it saves and restores
// the fields every record starts with; the characters fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberNPC final : public RememberRecord<NPCData, RememberOnOff> {};

}  // namespace Vela
