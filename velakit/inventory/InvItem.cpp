/*
 * Implements an item definition: passing its fields to a visitor, converting older data and
 * looking up its label and properties. Some visited fields are older forms that Upgrade moves into
 * their newer counterparts and then resets, so a second run changes nothing. The inventory manager
 * upgrades its run-time copies this way before handing them out.
 */
#include "velakit/inventory/InvItem.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/core/AdvGame.h"
#include "velakit/variables/LanguageQueries.h"

namespace Vela {

InvItem::InvItem(const std::vector<int32_t>& existingIDs) {
    id = LowestFreeID(existingIDs);
    label = "Inventory item " + std::to_string(id + 1);
}

void InvItem::VisitFields(Engine::FieldVisitor& v) {
    v.Field("label", label);
    v.Field("id", id);
    v.Field("altLabel", altLabel);
    v.Field("tex", tex);
    v.Field("carryOnStart", carryOnStart);
    v.Field("carryOnStartNotDefault", carryOnStartNotDefault);
    v.Field("carryOnStartIDs", carryOnStartIDs);
    v.Field("vars", vars);
    v.Field("canCarryMultiple", canCarryMultiple);
    v.Field("count", count);
    v.Field("canBeLowerCase", canBeLowerCase);
    v.Field("maxCount", maxCount);
    v.Field("itemStackingMode", itemStackingMode);
    v.Field("lineID", lineID);
    v.Field("useIconID", useIconID);
    v.Field("binID", binID);
    v.Field("overrideUseSyntax", overrideUseSyntax);
    v.Field("hotspotPrefix1", hotspotPrefix1);
    v.Field("hotspotPrefix2", hotspotPrefix2);
    v.Field("useActionList", useActionList);
    v.Field("lookActionList", lookActionList);
    v.Field("interactions", interactions);
    v.Field("combineInteractions", combineInteractions);
    v.Field("combineActionList", combineActionList);
    v.Field("combineID", combineID);
    v.Field("unhandledActionList", unhandledActionList);
    v.Field("unhandledCombineActionList", unhandledCombineActionList);
    v.Field("carryOnStartID", carryOnStartID);
    v.Field("useSeparateSlots", useSeparateSlots);
    v.Field("selectSingle", selectSingle);
}

void InvItem::Upgrade() {
    if (maxCount < 1) {
        maxCount = 999;
    }
    // The single start ID enters the list only when the list is empty, so newer data wins; it is
    // dropped either way.
    if (carryOnStartID >= 0) {
        if (carryOnStartIDs.empty()) {
            carryOnStartIDs.push_back(carryOnStartID);
        }
        carryOnStartID = -1;
    }
    // Separate slots become a stack limit of 1, replacing whatever limit was set.
    if (canCarryMultiple && useSeparateSlots) {
        useSeparateSlots = false;
        maxCount = 1;
    }
    if (selectSingle) {
        selectSingle = false;
        itemStackingMode = ItemStackingMode::Single;
    }
    // Two parallel lists become one list of records, discarding any records already there.
    // Other-item IDs 4 and 7 with a single action list give a record for 4 with that list and one
    // for 7 with none.
    if (!combineID.empty()) {
        combineInteractions.clear();
        for (size_t i = 0; i < combineID.size(); ++i) {
            InvCombineInteraction entry;
            entry.combineID = combineID[i];
            if (i < combineActionList.size()) {
                entry.actionList = combineActionList[i];
            }
            combineInteractions.push_back(entry);
        }
        combineID.clear();
        combineActionList.clear();
    }
    // Must follow the conversion above, whose records have no ID yet: two of them get stored
    // values 1 and 2, that is IDs 0 and 1.
    UpgradeInteractionIDs(interactions);
    UpgradeInteractionIDs(combineInteractions);
}

// A translation starts from the plain label, not the alternative one, and keeps it when there is
// no line ID or no text lookup is installed.
std::string InvItem::GetLabel(int32_t languageNumber) const {
    if (languageNumber <= 0) {
        return AdvGame::ConvertTokens(altLabel.empty() ? label : altLabel);
    }
    std::string text = label;
    if (lineID >= 0 && LanguageQueries::Current().lineText) {
        text = LanguageQueries::Current().lineText(lineID, languageNumber);
    }
    return AdvGame::ConvertTokens(text, languageNumber);
}

// The pointer leads into the item's own list, so adding or removing properties can invalidate it.
InvVar* InvItem::GetProperty(int32_t propertyID) {
    for (InvVar& var : vars) {
        if (var.id == propertyID) {
            return &var;
        }
    }
    return nullptr;
}

}  // namespace Vela
