#include "velakit/camera/MainCamera.h"

#include <algorithm>

#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"

namespace Vela {

void MainCamera::OnInitGameEngine(bool /*hideWhileLoading*/) {}

void MainCamera::_LateUpdate() {
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings != nullptr && settings->IsInLoadingScene()) {
        return;
    }
    if (overlayFrames > 0) {
        --overlayFrames;
    }
}

void MainCamera::ForceOverlayForFrames(int32_t numFrames) {
    overlayFrames = std::max(numFrames, 0);
}

}  // namespace Vela
