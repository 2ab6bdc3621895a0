#pragma once
// A scene object holding its own items. It registers itself with the state handler while
// enabled.

#include <cstdint>

#include "engine/scene/Component.h"
#include "velakit/inventory/InvCollection.h"

namespace Vela {

class Container final : public Engine::Component {
public:
    Container() { invCollection.SetSourceContainer(this); }

    /// The slots a container box fills; 0 for no limit.
    int32_t maxSlots = 0;
    /// An item put on a full slot swaps places with the one there.
    bool swapIfFull = false;
    InvCollection invCollection;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
