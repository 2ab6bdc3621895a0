/*
 * Copies a bundle of manager references over the ones the game currently uses. AssignManagers
 * fetches the References asset through KickStarter, overwrites the slots this package fills, then
 * empties the hub's manager cache so that later lookups see the new set. The package itself is
 * left unchanged, so it can be assigned again.
 */
#include "velakit/core/ManagerPackage.h"

#include <string>

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionsManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/References.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/core/detail/ManagerFields.h"
#include "velakit/dialogue/SpeechManager.h"
#include "velakit/input/CursorManager.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/menus/MenuManager.h"
#include "velakit/scenes/SceneManager.h"
#include "velakit/variables/VariablesManager.h"

namespace Vela {
namespace {

// An unset source leaves the destination and the count alone, so a partial package replaces just
// the managers it holds and keeps the rest.
template <class T>
void CopyIfSet(const Engine::Ref<T>& from, Engine::Ref<T>& to, int& count) {
    if (from) {
        to = from;
        ++count;
    }
}

}  // namespace

void ManagerPackage::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    // References passes itself to the same helper, so a change there affects both classes.
    detail::VisitManagerFields(v, *this);
}

void ManagerPackage::AssignManagers() {
    References* references = KickStarter::references();
    if (references == nullptr) {
        VelaDebug::LogError(
            "Can't assign managers - no References file found in Resources folder.");
        return;
    }
    int count = 0;
    CopyIfSet(sceneManager, references->sceneManager, count);
    CopyIfSet(settingsManager, references->settingsManager, count);
    CopyIfSet(actionsManager, references->actionsManager, count);
    CopyIfSet(variablesManager, references->variablesManager, count);
    CopyIfSet(inventoryManager, references->inventoryManager, count);
    CopyIfSet(speechManager, references->speechManager, count);
    CopyIfSet(cursorManager, references->cursorManager, count);
    CopyIfSet(menuManager, references->menuManager, count);
    // The hub's caches would otherwise keep answering with the managers copied over.
    KickStarter::ClearManagerCache();
    // A package holding just a menu and a speech manager ends with count 2 and logs "(2) Managers
    // assigned."; a count of 1 takes the singular.
    if (count == 0) {
        VelaDebug::Log(name + " No Mangers assigned.", this);
    } else {
        VelaDebug::Log(name + " - (" + std::to_string(count) +
                           (count == 1 ? ") Manager assigned." : ") Managers assigned."),
                       this);
    }
}

// Tests the package's own slots, not those of the References asset, so the answer doesn't depend
// on AssignManagers having run.
bool ManagerPackage::IsFullyAssigned() const {
    return actionsManager && sceneManager && settingsManager && inventoryManager &&
           variablesManager && speechManager && cursorManager && menuManager;
}

}  // namespace Vela
