#pragma once
// Remembers a renderer's materials. Thin for now: it saves and restores the fields every record
// starts with; the asset IDs of materials fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberMaterial final : public RememberRecord<MaterialData> {};

}  // namespace Vela
