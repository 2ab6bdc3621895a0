/*
 * Returns defaultPauseTime on one call and finishes on the next, using isRunning.
 */
#include "velakit/actions/catalogue/ActionTemplate.h"

namespace Vela {

float ActionTemplate::Run() {
    if (!isRunning) {
        isRunning = true;
        return defaultPauseTime;
    }
    isRunning = false;
    return 0;
}

}  // namespace Vela
