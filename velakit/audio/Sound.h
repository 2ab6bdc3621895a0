#pragma once
// A sound emitter. It registers itself with the state handler while enabled. Thin for now: audio
// arrives with sound emitters.

#include "engine/scene/Component.h"

namespace Vela {

class Sound : public Engine::Component {
public:
    virtual void _Update() {}
    /// Applies the options' volume for the sound's type.
    void SetMaxVolume() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
