/*
 * Lists a component's ID and text for an archive.
 */
#include "velakit/save/ScriptData.h"

#include "velakit/save/Archive.h"

namespace Vela {

void ScriptData::Sync(Archive& archive) {
    archive.Field("objectID", objectID);
    archive.Field("data", data);
}

}  // namespace Vela
