#pragma once
// Remembers a container's items. Thin for now: it saves and restores the fields every record starts
// with; the containers' item collections fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberContainer final : public RememberRecord<ContainerData> {};

}  // namespace Vela
