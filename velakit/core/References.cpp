#include "velakit/core/References.h"

#include <algorithm>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionsManager.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/detail/ManagerFields.h"
#include "velakit/dialogue/SpeechManager.h"
#include "velakit/input/CursorManager.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/menus/MenuManager.h"
#include "velakit/scenes/SceneManager.h"
#include "velakit/variables/VariablesManager.h"

namespace Vela {
namespace {

// Every References object alive, in creation order, so the hub can fall back on one that was
// not loaded from the resources folder. Never freed: assets may be destroyed by other statics
// at exit, after this list would be gone.
std::vector<Engine::Ref<References>>& LiveReferences() {
    static auto* live = new std::vector<Engine::Ref<References>>();
    return *live;
}

}  // namespace

References::References() {
    LiveReferences().emplace_back(this);
}

References::References(const References& other) : Engine::Object(other) {
    actionsManager = other.actionsManager;
    sceneManager = other.sceneManager;
    settingsManager = other.settingsManager;
    inventoryManager = other.inventoryManager;
    variablesManager = other.variablesManager;
    speechManager = other.speechManager;
    cursorManager = other.cursorManager;
    menuManager = other.menuManager;
    viewingMenuManager = other.viewingMenuManager;
    LiveReferences().emplace_back(this);
}

References::~References() {
    const Engine::ObjectHandle own = Handle();
    std::erase_if(LiveReferences(),
                  [own](const Engine::Ref<References>& r) { return !r || r.Handle() == own; });
}

void References::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    detail::VisitManagerFields(v, *this);
    v.Field("viewingMenuManager", viewingMenuManager);
}

References* References::FirstLive() {
    for (const Engine::Ref<References>& r : LiveReferences()) {
        if (References* live = r.Get()) {
            return live;
        }
    }
    return nullptr;
}

}  // namespace Vela
