#pragma once
// Remembers a moveable object's place and its place on a drag track. Thin for now: it saves and
// restores the fields every record starts with; the moveables fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberMoveable final : public RememberRecord<MoveableData, RememberOnOff> {};

}  // namespace Vela
