#pragma once
// A scene object's saved place, parent and the template it is recreated from.

#include <cstdint>

#include "velakit/save/Hand.h"
#include "velakit/save/SaveRecordKind.h"

namespace Vela {

class Archive;

struct TransformData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::TransformData;

    int32_t objectID = 0;
    bool savePrevented = false;
    float LocX = 0;
    float LocY = 0;
    float LocZ = 0;
    /// Euler angles, degrees.
    float RotX = 0;
    float RotY = 0;
    float RotZ = 0;
    float ScaleX = 1;
    float ScaleY = 1;
    float ScaleZ = 1;
    /// Recreate the object from its template when it is missing.
    bool bringBack = false;
    /// The template's constant ID; 0 means the object's own ID.
    int32_t linkedPrefabID = 0;
    /// The parent's constant ID; 0 for none.
    int32_t parentID = 0;
    bool parentIsNPC = false;
    bool parentIsPlayer = false;
    Hand heldHand = Hand::Left;
    int32_t parentPlayerID = 0;
    /// The parent could not be recorded (it has no constant ID): the object stays under the
    /// parent it has when the record is applied.
    bool keepParent = false;

    void Sync(Archive& archive);
};

}  // namespace Vela
