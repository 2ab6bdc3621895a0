#pragma once
// Feeds authored values into the parameters of one item interaction's list each time the item
// is used with that cursor icon, before the list runs.

#include <cstdint>

#include "velakit/actions/SetParametersBase.h"
#include "velakit/core/Event.h"

namespace Vela {

struct InvItem;

class SetInventoryInteractionParameters final : public SetParametersBase {
public:
    /// The item's ID.
    int32_t invID = -1;
    /// The cursor icon of the interaction; 0 is also the item's plain use.
    int32_t iconID = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// The list of the item's interaction this component feeds, or none.
    ActionListAsset* GetActionList(const InvItem& item) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventSubscription interact_;
};

}  // namespace Vela
