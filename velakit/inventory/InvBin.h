#pragma once
// An item category.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class FieldVisitor;
}

namespace Vela {

struct InvBin {
    std::string label;
    int32_t id = 0;

    InvBin() = default;
    /// A new category with the lowest free ID and the label "Category " + (id + 1).
    explicit InvBin(const std::vector<int32_t>& existingIDs);
    void VisitFields(Engine::FieldVisitor& visitor);
};

}  // namespace Vela
