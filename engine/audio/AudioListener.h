#pragma once
// The ears of the scene: 3D sources are attenuated by their distance from the listener's object
// and panned by where they lie to its right or left. The last listener enabled is the one heard.

#include "engine/scene/Component.h"

namespace Engine {

class AudioListener final : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
