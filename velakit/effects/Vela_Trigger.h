#pragma once
// A volume that runs a list when something enters it. It registers itself with the state handler
// while enabled. Thin for now: triggers arrive later.

#include "engine/scene/Component.h"

namespace Vela {

class Vela_Trigger final : public Engine::Component {
public:
    void _Update() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
