#pragma once
// Remembers whether a particle system plays, and its time. Thin for now: it saves and restores the
// fields every record starts with; the particle systems fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberParticleSystem final : public RememberRecord<ParticleSystemData> {};

}  // namespace Vela
