#pragma once
// Remembers the holes of a 2D navigation mesh. Thin for now: it saves and restores the fields every
// record starts with; the navigation meshes fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberNavMesh2D final : public RememberRecord<NavMesh2DData> {};

}  // namespace Vela
