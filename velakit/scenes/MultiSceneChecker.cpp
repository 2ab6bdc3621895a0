/*
 * Starts the framework for the active scene and hands the framework object of another scene to a
 * SubScene. In the active scene OnCreate checks the managers, initialises the KickStarter and sets
 * runStart; OnStart uses that flag up and runs the save system's step after loading. OnEnable and
 * OnDisable register and unregister the KickStarter with the state handler.
 */
#include "velakit/scenes/MultiSceneChecker.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionsManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/ManagerPackage.h"
#include "velakit/core/References.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/dialogue/SpeechManager.h"
#include "velakit/input/CursorManager.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/menus/MenuManager.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/scenes/SceneManager.h"
#include "velakit/scenes/SceneSettings.h"
#include "velakit/scenes/SubScene.h"
#include "velakit/variables/VariablesManager.h"

namespace Vela {

bool MultiSceneChecker::CheckManagers() {
    const References* references = KickStarter::references();
    if (references == nullptr) {
        VelaDebug::LogError(
            "No References object found. Please set one using the main Velakit window");
        return false;
    }
    // Gathers every missing manager before reporting, so one error names them all: without the
    // scene and menu managers the text is "Scene, Menu".
    std::string missing;
    const auto note = [&missing](bool present, const char* managerName) {
        if (!present) {
            missing += missing.empty() ? managerName : std::string(", ") + managerName;
        }
    };
    note(static_cast<bool>(references->sceneManager), "Scene");
    note(static_cast<bool>(references->settingsManager), "Settings");
    note(static_cast<bool>(references->actionsManager), "Actions");
    note(static_cast<bool>(references->variablesManager), "Variables");
    note(static_cast<bool>(references->inventoryManager), "Inventory");
    note(static_cast<bool>(references->speechManager), "Speech");
    note(static_cast<bool>(references->cursorManager), "Cursor");
    note(static_cast<bool>(references->menuManager), "Menu");
    if (missing.empty()) {
        return true;
    }
    // Whatever this package check does, the result stays false and the missing managers are still
    // logged.
    if (KickStarter::kickStarter() != nullptr) {
        if (SceneSettings* settings = KickStarter::sceneSettings()) {
            KickStarter::CheckRequiredManagerPackage(settings->requiredManagerPackage.Get());
        }
    }
    VelaDebug::LogError("Unassigned Vela Manager(s): " + missing +
                        " - all Managers must be assigned in the Vela Game Editor window for Vela "
                        "to initialise");
    return false;
}

bool MultiSceneChecker::IsInActiveScene() const {
    const Engine::Scene* own = Owner().GetScene();
    // The null test matters when there is no active scene either: two null pointers would
    // otherwise compare equal and count as active.
    return own != nullptr && own == Engine::SceneWorld::Get().ActiveScene();
}

void MultiSceneChecker::OnCreate() {
    // An added scene keeps its framework object dormant inside a sub-scene wrapper.
    if (!IsInActiveScene()) {
        Engine::Scene* own = Owner().GetScene();
        if (own != nullptr && KickStarter::sceneChanger() != nullptr) {
            // Created in the checker's own scene rather than the active one, so the wrapper
            // belongs to the scene it stands for.
            Engine::SceneObject* holder = Engine::SceneWorld::Get().CreateObject("SubScene", own);
            holder->AddComponent<SubScene>()->Initialise(*this);
        }
        return;
    }
    if (!CheckManagers()) {
        return;
    }
    if (KickStarter* kick = GetComponent<KickStarter>()) {
        kick->Initialise();
        // Set only after the managers passed and the KickStarter was initialised; in every other
        // case OnStart returns at once.
        runStart = true;
    }
}

void MultiSceneChecker::OnEnable() {
    if (!IsInActiveScene()) {
        return;
    }
    if (KickStarter* kick = GetComponent<KickStarter>()) {
        if (StateHandler* handler = KickStarter::stateHandler()) {
            handler->Register(kick);
        }
    }
}

void MultiSceneChecker::OnDisable() {
    // Does not ask for the active scene as OnEnable does: the scene may have stopped being active
    // since, and the registration still has to be withdrawn.
    if (KickStarter* kick = GetComponent<KickStarter>()) {
        if (StateHandler* handler = KickStarter::stateHandler()) {
            handler->Unregister(kick);
        }
    }
}

void MultiSceneChecker::OnStart() {
    if (!runStart) {
        return;
    }
    // Cleared before the tests below, so an early return uses up the step as well.
    runStart = false;
    const SettingsManager* settings = KickStarter::settingsManager();
    SaveSystem* save = KickStarter::saveSystem();
    // Asked again because the active scene may have changed between creation and the first frame.
    if (!IsInActiveScene() || settings == nullptr || save == nullptr) {
        return;
    }
    if (settings->IsInLoadingScene()) {
        VelaDebug::Log(
            "Bypassing regular Vela startup because the current scene is the 'Loading' scene.");
        return;
    }
    save->InitAfterLoad();
}

}  // namespace Vela
