#pragma once
// The base of objects the player can drag. It registers itself with the state handler while
// enabled. Thin for now: dragging arrives with moveables.

#include "engine/scene/Component.h"

namespace Vela {

class DragBase : public Engine::Component {
public:
    virtual void UpdateMovement() {}
    virtual void _FixedUpdate() {}
    virtual void DrawGrabIcon() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
