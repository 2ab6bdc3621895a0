/*
 * Manages one shared label set: picks an unused ID, looks labels up by index, and joins them into
 * one text that also decides whether there is anything to translate.
 */
#include "velakit/variables/PopUpLabelData.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

PopUpLabelData::PopUpLabelData(const std::vector<PopUpLabelData>& existing) {
    id = 1;
    // Repeats until a full pass finds no clash, because a raised ID may match a set already
    // passed. With existing IDs 2 and 1, the first pass ends at 2, the second at 3, and the third
    // confirms 3.
    for (bool taken = true; taken;) {
        taken = false;
        for (const PopUpLabelData& other : existing) {
            if (other.id == id) {
                ++id;
                taken = true;
            }
        }
    }
}

void PopUpLabelData::VisitFields(Engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("labels", labels);
    v.Field("lineID", lineID);
    v.Field("canTranslate", canTranslate);
}

std::string PopUpLabelData::GetValue(int32_t index) const {
    // The negative test must precede the cast, which would turn -1 into a huge unsigned number.
    if (index < 0 || static_cast<size_t>(index) >= labels.size()) {
        return {};
    }
    return labels[static_cast<size_t>(index)];
}

std::string PopUpLabelData::GetPopUpsString() const {
    std::string joined;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) {
            joined += ']';
        }
        joined += labels[i];
    }
    return joined;
}

// No labels, or a single blank one, join to empty text and so count as untranslatable.
bool PopUpLabelData::CanTranslate() const {
    return canTranslate && !GetPopUpsString().empty();
}

}  // namespace Vela
