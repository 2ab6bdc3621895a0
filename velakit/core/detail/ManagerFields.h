#pragma once
// The eight manager fields that References and ManagerPackage both declare, in their order.

#include "engine/content/FieldVisitor.h"

namespace Vela::detail {

template <class Holder>
void VisitManagerFields(Engine::FieldVisitor& v, Holder& holder) {
    v.Field("actionsManager", holder.actionsManager);
    v.Field("sceneManager", holder.sceneManager);
    v.Field("settingsManager", holder.settingsManager);
    v.Field("inventoryManager", holder.inventoryManager);
    v.Field("variablesManager", holder.variablesManager);
    v.Field("speechManager", holder.speechManager);
    v.Field("cursorManager", holder.cursorManager);
    v.Field("menuManager", holder.menuManager);
}

}  // namespace Vela::detail
