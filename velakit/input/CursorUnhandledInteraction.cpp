/*
 * Passes the icon ID and its action list to the field visitor under their authored names.
 */
#include "velakit/input/CursorUnhandledInteraction.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionListAsset.h"

namespace Vela {

void CursorUnhandledInteraction::VisitFields(Engine::FieldVisitor& v) {
    v.Field("iconID", iconID);
    v.Field("actionList", actionList);
}

}  // namespace Vela
