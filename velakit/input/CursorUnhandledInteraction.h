#pragma once
// What runs when a cursor icon is used on a hotspot that has no interaction for it.

#include <cstdint>

#include "engine/core/Object.h"

namespace Engine {
class FieldVisitor;
}

namespace Vela {

class ActionListAsset;

struct CursorUnhandledInteraction {
    /// The cursor icon answered to.
    int32_t iconID = -1;
    Engine::Ref<ActionListAsset> actionList;

    void VisitFields(Engine::FieldVisitor& visitor);
};

}  // namespace Vela
