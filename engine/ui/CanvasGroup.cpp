/*
 * Hands the group's settings to a field visitor, after the base component's own fields.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/FieldVisitor.h"

namespace Engine {

void CanvasGroup::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksPointer", blocksPointer);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace Engine
