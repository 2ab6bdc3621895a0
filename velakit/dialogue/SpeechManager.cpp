/*
 * Exposes the right-to-left language numbers as a visited field and answers lookups by searching
 * them.
 */
#include "velakit/dialogue/SpeechManager.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"

namespace Vela {

void SpeechManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    v.Field("rightToLeftLanguages", rightToLeftLanguages);
}

// An unlisted number, or an empty list, gives false.
bool SpeechManager::IsRightToLeft(int32_t languageNumber) const {
    return std::find(rightToLeftLanguages.begin(), rightToLeftLanguages.end(), languageNumber) !=
           rightToLeftLanguages.end();
}

}  // namespace Vela
