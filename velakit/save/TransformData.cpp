/*
 * Lists a transform record's fields once, for reading and writing alike. The order is the Binary
 * layout, so a field moved or inserted shifts all that follow it.
 */
#include "velakit/save/TransformData.h"

#include "velakit/save/Archive.h"

namespace Vela {

void TransformData::Sync(Archive& archive) {
    archive.Field("objectID", objectID);
    archive.Field("savePrevented", savePrevented);
    archive.Field("LocX", LocX);
    archive.Field("LocY", LocY);
    archive.Field("LocZ", LocZ);
    archive.Field("RotX", RotX);
    archive.Field("RotY", RotY);
    archive.Field("RotZ", RotZ);
    archive.Field("ScaleX", ScaleX);
    archive.Field("ScaleY", ScaleY);
    archive.Field("ScaleZ", ScaleZ);
    archive.Field("bringBack", bringBack);
    archive.Field("linkedPrefabID", linkedPrefabID);
    archive.Field("parentID", parentID);
    archive.Field("parentIsNPC", parentIsNPC);
    archive.Field("parentIsPlayer", parentIsPlayer);
    archive.Field("heldHand", heldHand, kHandCount);
    archive.Field("parentPlayerID", parentPlayerID);
    // Version 1 records lack this field. Asking for it there would fail a Json read and misalign a
    // Binary one, so keepParent just keeps the value it had.
    if (archive.Version() >= 2) {
        archive.Field("keepParent", keepParent);
    }
}

}  // namespace Vela
