/*
 * Passes the fields of the interaction records to a field visitor, the two derived records handing
 * over the shared base fields before their own.
 */
#include "velakit/inventory/InvInteraction.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionListAsset.h"

namespace Vela {

void HotspotPrefix::VisitFields(Engine::FieldVisitor& v) {
    v.Field("label", label);
    v.Field("lineID", lineID);
}

void InvInteractionBase::VisitFields(Engine::FieldVisitor& v) {
    v.Field("actionList", actionList);
    v.Field("idPlusOne", idPlusOne);
}

// Nothing here is virtual, so the base call must name its struct; unqualified, it would call this
// function again.
void InvInteraction::VisitFields(Engine::FieldVisitor& v) {
    InvInteractionBase::VisitFields(v);
    v.Field("icon", iconID);
    v.Field("disabledOnStart", disabledOnStart);
}

void InvCombineInteraction::VisitFields(Engine::FieldVisitor& v) {
    InvInteractionBase::VisitFields(v);
    v.Field("combineID", combineID);
    v.Field("disabledOnStart", disabledOnStart);
}

}  // namespace Vela
