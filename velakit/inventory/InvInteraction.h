#pragma once
// The interaction records of an item definition: its standard interactions (one per cursor
// icon) and its combine interactions (one per other item), plus the verb text of its labels.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {
class FieldVisitor;
}

namespace Vela {

class ActionListAsset;

struct HotspotPrefix {
    std::string label;
    int32_t lineID = -1;
    void VisitFields(Engine::FieldVisitor& visitor);
};

struct InvInteractionBase {
    Engine::Ref<ActionListAsset> actionList;
    /// ID + 1, so that 0 reads as "no ID given yet".
    int32_t idPlusOne = 0;

    int32_t ID() const { return idPlusOne - 1; }
    void SetID(int32_t id) { idPlusOne = id + 1; }
    void VisitFields(Engine::FieldVisitor& visitor);
};

struct InvInteraction : InvInteractionBase {
    /// The cursor icon whose ID names the interaction.
    int32_t iconID = -1;
    bool disabledOnStart = false;
    void VisitFields(Engine::FieldVisitor& visitor);
};

struct InvCombineInteraction : InvInteractionBase {
    /// The other item's ID.
    int32_t combineID = -1;
    bool disabledOnStart = false;
    void VisitFields(Engine::FieldVisitor& visitor);
};

/// Gives entries without an ID the first value from 1 that no other entry holds.
template <class T>
void UpgradeInteractionIDs(std::vector<T>& interactions) {
    for (T& entry : interactions) {
        if (entry.idPlusOne != 0) {
            continue;
        }
        entry.idPlusOne = 1;
        for (const T& other : interactions) {
            if (&other != &entry && other.idPlusOne == entry.idPlusOne) {
                ++entry.idPlusOne;
            }
        }
    }
}

}  // namespace Vela
