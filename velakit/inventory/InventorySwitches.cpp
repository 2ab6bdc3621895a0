/*
 * Looks the manager up on every call, so a reference kept across content loading may still read
 * the defaults.
 */
#include "velakit/inventory/InventorySwitches.h"

#include "velakit/core/KickStarter.h"

namespace Vela {

const SettingsManager& InventorySwitches() {
    if (const SettingsManager* settings = KickStarter::settingsManager()) {
        return *settings;
    }
    static const SettingsManager defaults;
    return defaults;
}

}  // namespace Vela
