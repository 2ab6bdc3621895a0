#pragma once
// Remembers which snap points of a drag track are on. Thin for now: it saves and restores the
// fields every record starts with; the drag tracks fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberTrack final : public RememberRecord<TrackData> {};

}  // namespace Vela
