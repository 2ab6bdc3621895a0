#include "velakit/input/CursorIcon.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/variables/LanguageQueries.h"

namespace Vela {

void CursorIcon::VisitFields(Engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("label", label);
    v.Field("lineID", lineID);
    v.Field("dontCycle", dontCycle);
}

std::string CursorIcon::GetLabel(int32_t languageNumber) const {
    // Translations come through the language queries; without them every language reads the
    // authored text.
    if (languageNumber > 0 && lineID >= 0 && LanguageQueries::Current().lineText) {
        return LanguageQueries::Current().lineText(lineID, languageNumber);
    }
    return label;
}

}  // namespace Vela
