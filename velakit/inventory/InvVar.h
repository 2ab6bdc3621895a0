#pragma once
// An item property: a typed variable that the items of some categories carry.

#include <cstdint>
#include <string>
#include <vector>

#include "velakit/core/LowestFreeID.h"
#include "velakit/variables/GVar.h"

namespace Vela {

class InvVar : public GVar {
public:
    bool limitToCategories = false;
    std::vector<int32_t> categoryIDs;

    InvVar() = default;
    /// A new property with the lowest free ID and the label "Property " + (id + 1).
    explicit InvVar(const std::vector<int32_t>& existingIDs);

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// The value as shown to the player; numbers are multiplied by the item count.
    std::string GetDisplayValue(int32_t languageNumber, int32_t itemCount) const;
};

}  // namespace Vela
