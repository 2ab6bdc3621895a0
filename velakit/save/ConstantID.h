#pragma once
// The persistent number of a scene object, used by saves and by object references. It registers
// itself with the state handler while enabled.

#include <cstdint>

#include "engine/scene/Component.h"

namespace Vela {

class ConstantID : public Engine::Component {
public:
    /// 0 means "not set".
    int32_t constantID = 0;
    /// The ID stays valid for objects made from a template or kept across scenes.
    bool retainInPrefab = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vela
