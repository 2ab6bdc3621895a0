#pragma once
// A scene's background picture. It registers itself with the state handler while enabled. Thin
// for now.

#include "engine/scene/Component.h"

namespace Vela {

class BackgroundImage final : public Engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
