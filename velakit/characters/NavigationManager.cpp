/*
 * Answers path requests by asking the state handler whether any navigation mesh is registered.
 */
#include "velakit/characters/NavigationManager.h"

#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

bool NavigationManager::FindPath(const Engine::Vector3& /*from*/, const Engine::Vector3& to,
                                 std::vector<Engine::Vector3>& path) const {
    // Cleared first, so a failed search cannot leave an earlier path behind.
    path.clear();
    const StateHandler* handler = KickStarter::stateHandler();
    if (handler != nullptr && handler->NavMeshBases().Count() > 0) {
        return false;
    }
    path.push_back(to);
    return true;
}

}  // namespace Vela
