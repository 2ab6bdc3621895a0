/*
 * Gives a new item category its ID and starting label and names its fields for the visitor; ID 2
 * yields the label "Category 3".
 */
#include "velakit/inventory/InvBin.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/inventory/InvVar.h"

namespace Vela {

InvBin::InvBin(const std::vector<int32_t>& existingIDs) {
    id = LowestFreeID(existingIDs);
    label = "Category " + std::to_string(id + 1);
}

void InvBin::VisitFields(Engine::FieldVisitor& v) {
    v.Field("label", label);
    v.Field("id", id);
}

}  // namespace Vela
