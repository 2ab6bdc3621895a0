/*
 * AssignValues resolves the item ID and the number to compare with; CheckCondition then picks a
 * player's collection, counts in it and compares. The count covers one item, one category or the
 * whole collection. Without an inventory the condition is false, even for comparisons that a count
 * of zero would pass.
 */
#include "velakit/actions/catalogue/ActionInventoryCheck.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/catalogue/ActionInventorySet.h"
#include "velakit/core/KickStarter.h"
#include "velakit/inventory/RuntimeInventory.h"

namespace Vela {

void ActionInventoryCheck::VisitFields(Engine::FieldVisitor& v) {
    ActionCheck::VisitFields(v);
    v.Field("invCheckType", invCheckType);
    v.Field("invID", invID);
    v.Field("parameterID", parameterID);
    v.Field("doCount", doCount);
    v.Field("intValue", intValue);
    v.Field("checkParameterID", checkParameterID);
    v.Field("intCondition", intCondition);
    v.Field("setPlayer", setPlayer);
    v.Field("playerID", playerID);
    v.Field("checkNumberInCategory", checkNumberInCategory);
    v.Field("categoryIDToCheck", categoryIDToCheck);
}

void ActionInventoryCheck::AssignValues(ParameterList* parameters) {
    runtimeInvID_ = AssignInvItemID(parameters, parameterID, invID);
    runtimeValue_ = AssignInteger(parameters, checkParameterID, intValue);
}

bool ActionInventoryCheck::CheckCondition() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr) {
        return false;
    }
    // A target of zero or more selects that player's stored collection; a negative one means the
    // current player inventory.
    const int32_t target = InventoryTargetPlayer(setPlayer, playerID);
    const InvCollection& collection =
        target >= 0 ? inventory->OtherPlayerCollection(target) : inventory->PlayerInvCollection();
    int32_t count = 0;
    if (invCheckType == InvCheckType::CarryingSpecificItem) {
        count = collection.GetCount(runtimeInvID_, true);
        // Without doCount, carrying at least one is enough, and the number and comparison are
        // ignored. doCount has no bearing on the other check type, which always compares.
        if (!doCount) {
            return count > 0;
        }
    } else {
        count = checkNumberInCategory ? collection.GetCountInCategory(categoryIDToCheck, false)
                                      : collection.GetCount(false);
    }
    // With a count of 3 and a value of 3, EqualTo passes while LessThan and MoreThan both fail, as
    // they are strict.
    switch (intCondition) {
        case IntCondition::EqualTo:
            return count == runtimeValue_;
        case IntCondition::NotEqualTo:
            return count != runtimeValue_;
        case IntCondition::LessThan:
            return count < runtimeValue_;
        case IntCondition::MoreThan:
            return count > runtimeValue_;
    }
    return false;
}

}  // namespace Vela
