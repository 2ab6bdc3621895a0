/*
 * Passes the two catalogue settings to a field visitor under fixed names, after the base object's
 * fields, and joins category and title into a label.
 */
#include "velakit/actions/ActionsManager.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void ActionsManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    v.Field("actionCommentLogging", actionCommentLogging);
    v.Field("defaultClass", defaultClass);
}

std::string ActionsManager::TypeLabel(ActionCategory category, std::string_view title) {
    return std::string(CategoryName(category)) + ": " + std::string(title);
}

}  // namespace Vela
