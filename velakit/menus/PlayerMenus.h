#pragma once
// The owner of the run-time menus (persistent engine object). Thin for now: the menu system
// arrives later. Its answers are plain fields so that scenes and tests can set them meanwhile.

#include <cstdint>

#include "engine/scene/Component.h"

namespace Vela {

class Menu;

class PlayerMenus final : public Engine::Component {
public:
    /// Stands in for an open pause menu until menus exist.
    bool pauseMenuOn = false;
    /// Frames on which the loading menus were updated (stand-in state until menus exist).
    int32_t loadingMenuUpdates = 0;

    /// Start-up of the persistent engine object: builds the run-time menus.
    void OnInitPersistentEngine() {}
    void RecalculateAll() {}
    void ShowEnabledOnStartMenus() {}
    /// Whether a pause menu other than `excluding` is on.
    bool ArePauseMenusOn(const Menu* excluding = nullptr) const;

    // Per-frame work, called by the state handler.
    void UpdateLoadingMenus() { ++loadingMenuUpdates; }
    void CheckForInput() {}
    void UpdateAllMenus() {}
    void DrawLoadingMenus() {}
    void DrawMenus() {}
};

}  // namespace Vela
