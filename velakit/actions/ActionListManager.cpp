#include "velakit/actions/ActionListManager.h"

namespace Vela {

bool ActionListManager::IsGameplayBlocked(const ActionList* /*except*/,
                                          bool /*showSaveDebug*/) const {
    return blockingListRunning;
}

}  // namespace Vela
