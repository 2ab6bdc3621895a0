#pragma once
// The owner of the run-time menus (persistent engine object). Thin for now: the menu system
// arrives later. Its answers are plain fields so that scenes and tests can set them meanwhile.

#include <cstdint>

#include "engine/scene/Component.h"
#include "velakit/inventory/InvInstance.h"

namespace Vela {

class Hotspot;
class Menu;
struct MainData;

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
    /// Whether a pause menu other than `excluding` is on. Read on every read of the game state.
    bool ArePauseMenusOn(const Menu* /*excluding*/ = nullptr) const { return pauseMenuOn; }

    /// Stand-ins until menus save their locks, visibility and journal pages in the main record,
    /// and hide for a save screenshot (restored after it).
    void SaveMainData(MainData& /*mainData*/) const {}
    void LoadMainData(const MainData& /*mainData*/) {}
    void PreScreenshotBackup() {}
    void PostScreenshotBackup() {}

    /// Opens the interaction menus for `hotspot` (or the item), or closes them.
    void SetInteractionMenus(bool turnOn, Hotspot* hotspot, const InvInstancePtr& invInstance);
    void CloseInteractionMenus() { SetInteractionMenus(false, nullptr, nullptr); }
    bool IsInteractionMenuOn() const { return interactionMenusOn_; }
    /// The hotspot the open interaction menus serve, or none.
    Hotspot* InteractionMenuHotspot() const;
    const InvInstancePtr& InteractionMenuItem() const { return interactionMenuItem_; }
    /// Whether the pointer is over a menu or any other UI that takes the pointer, so the game
    /// leaves the tap to it: the finger (or held mouse button), or the hovering mouse.
    bool IsMouseOverMenu() const;
    bool mouseOverMenu = false;

    // Per-frame work, called by the state handler.
    void UpdateLoadingMenus() { ++loadingMenuUpdates; }
    void CheckForInput() {}
    void UpdateAllMenus() {}
    void DrawLoadingMenus() {}
    void DrawMenus() {}

private:
    bool interactionMenusOn_ = false;
    Engine::Ref<Hotspot> interactionMenuHotspot_;
    InvInstancePtr interactionMenuItem_;
};

}  // namespace Vela
