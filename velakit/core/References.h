#pragma once
// The one asset that names the game's eight managers. The service hub loads it from the
// resources folder ("References") and takes every manager from it.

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

class References final : public Engine::Object {
public:
    References();
    References(const References& other);
    References& operator=(const References& other) = default;
    ~References() override;

    Engine::Ref<ActionsManager> actionsManager;
    Engine::Ref<SceneManager> sceneManager;
    Engine::Ref<SettingsManager> settingsManager;
    Engine::Ref<InventoryManager> inventoryManager;
    Engine::Ref<VariablesManager> variablesManager;
    Engine::Ref<SpeechManager> speechManager;
    Engine::Ref<CursorManager> cursorManager;
    Engine::Ref<MenuManager> menuManager;
    /// Editor-only.
    bool viewingMenuManager = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// The first live References asset, whatever made it (loaded or created in code); none when
    /// there is none.
    static References* FirstLive();
};

}  // namespace Vela
