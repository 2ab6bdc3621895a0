#pragma once
// A shared set of pop-up labels, authored in the variables manager; PopUp variables name it by
// ID instead of holding their own labels.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class FieldVisitor;
}

namespace Vela {

class PopUpLabelData {
public:
    int32_t id = 0;
    std::vector<std::string> labels;
    /// Translation line of all labels together.
    int32_t lineID = -1;
    bool canTranslate = true;

    PopUpLabelData() = default;
    /// A new set with the first ID from 1 upward that no set in `existing` uses.
    explicit PopUpLabelData(const std::vector<PopUpLabelData>& existing);

    void VisitFields(Engine::FieldVisitor& visitor);

    /// The label, or empty text when the index is out of range.
    std::string GetValue(int32_t index) const;
    /// The labels, each followed by "]", without the final "]".
    std::string GetPopUpsString() const;
    bool CanTranslate() const;
};

}  // namespace Vela
