#pragma once
// Remembers the active shape keys of a shapeable object. Thin for now: it saves and restores the
// fields every record starts with; the shape keys fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberShapeable final : public RememberRecord<ShapeableData> {};

}  // namespace Vela
