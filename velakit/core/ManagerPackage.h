#pragma once
// A set of the eight managers that can be copied into the References asset in one go.

#include "engine/core/Object.h"

namespace Vela {

class ActionsManager;
class SceneManager;
class SettingsManager;
class InventoryManager;
class VariablesManager;
class SpeechManager;
class CursorManager;
class MenuManager;

class ManagerPackage final : public Engine::Object {
public:
    Engine::Ref<ActionsManager> actionsManager;
    Engine::Ref<SceneManager> sceneManager;
    Engine::Ref<SettingsManager> settingsManager;
    Engine::Ref<InventoryManager> inventoryManager;
    Engine::Ref<VariablesManager> variablesManager;
    Engine::Ref<SpeechManager> speechManager;
    Engine::Ref<CursorManager> cursorManager;
    Engine::Ref<MenuManager> menuManager;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// Copies each manager that is set into the References asset and logs how many it copied;
    /// logs an error and does nothing when there is no References asset.
    void AssignManagers();
    /// True when all eight managers are set.
    bool IsFullyAssigned() const;
};

}  // namespace Vela
