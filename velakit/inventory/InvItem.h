#pragma once
// An item definition, authored in the inventory manager. The cursor and linked template belong
// to the cursor subsystem and are not part of this record yet.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "velakit/inventory/InvInteraction.h"
#include "velakit/inventory/InvVar.h"

namespace Vela {

class ActionListAsset;

enum class ItemStackingMode : int32_t { All = 0, Single = 1, Stack = 2 };

struct InvItem {
    std::string label;
    int32_t id = 0;
    std::string altLabel;
    /// The icon menus show: a texture path under the content folder (empty: none).
    std::string tex;
    bool carryOnStart = false;
    bool carryOnStartNotDefault = false;
    std::vector<int32_t> carryOnStartIDs;
    std::vector<InvVar> vars;
    bool canCarryMultiple = false;
    int32_t count = 0;
    bool canBeLowerCase = false;
    int32_t maxCount = 999;
    ItemStackingMode itemStackingMode = ItemStackingMode::All;
    int32_t lineID = -1;
    int32_t useIconID = 0;
    int32_t binID = -1;
    bool overrideUseSyntax = false;
    HotspotPrefix hotspotPrefix1{"Use", -1};
    HotspotPrefix hotspotPrefix2{"on", -1};
    Engine::Ref<ActionListAsset> useActionList;
    Engine::Ref<ActionListAsset> lookActionList;
    std::vector<InvInteraction> interactions;
    std::vector<InvCombineInteraction> combineInteractions;
    std::vector<Engine::Ref<ActionListAsset>> combineActionList;
    std::vector<int32_t> combineID;
    Engine::Ref<ActionListAsset> unhandledActionList;
    Engine::Ref<ActionListAsset> unhandledCombineActionList;
    int32_t carryOnStartID = -1;
    bool useSeparateSlots = false;
    bool selectSingle = false;

    InvItem() = default;
    /// A new item with the lowest free ID and the label "Inventory item " + (id + 1).
    explicit InvItem(const std::vector<int32_t>& existingIDs);

    void VisitFields(Engine::FieldVisitor& visitor);

    /// Converts older data (stack limits, start players, stacking flags, parallel combine lists).
    void Upgrade();
    /// The name in a language (0: `altLabel` when set), with text tokens replaced.
    std::string GetLabel(int32_t languageNumber = 0) const;
    InvVar* GetProperty(int32_t propertyID);
};

}  // namespace Vela
