/*
 * Builds item properties on top of the general variable type, adding the category limits to its
 * visited fields and turning the current value into display text according to its type.
 */
#include "velakit/inventory/InvVar.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"

namespace Vela {

InvVar::InvVar(const std::vector<int32_t>& existingIDs) {
    id = LowestFreeID(existingIDs);
    label = "Property " + std::to_string(id + 1);
}

void InvVar::VisitFields(Engine::FieldVisitor& v) {
    GVar::VisitFields(v);
    v.Field("limitToCategories", limitToCategories);
    v.Field("categoryIDs", categoryIDs);
}

std::string InvVar::GetDisplayValue(int32_t languageNumber, int32_t itemCount) const {
    switch (type) {
        case VariableType::Boolean:
            // Only 1 reads as true; a value of 2 would show "False".
            return val == 1 ? "True" : "False";
        case VariableType::Integer:
            // Widening before the multiplication keeps large totals exact: 2000000000 times 3
            // gives 6000000000, beyond 32 bits.
            return Engine::NumberText::FormatInt(static_cast<int64_t>(val) * itemCount);
        case VariableType::String:
            return languageNumber <= 0 ? textVal : GetValue(languageNumber);
        case VariableType::Float:
            return Engine::NumberText::FormatFloat(floatVal * static_cast<float>(itemCount));
        case VariableType::PopUp:
            return GetPopUpForIndex(val, languageNumber);
        // The item count is not applied to vectors, nor to text or pop-up values.
        case VariableType::Vector3:
            return "(" + Engine::NumberText::FormatFloat(vector3Val.x) + ", " +
                   Engine::NumberText::FormatFloat(vector3Val.y) + ", " +
                   Engine::NumberText::FormatFloat(vector3Val.z) + ")";
        default:
            return {};
    }
}

}  // namespace Vela
