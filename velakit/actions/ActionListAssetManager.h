#pragma once
// The registry of running asset lists (persistent engine object). Thin for now: it arrives with
// the running-list registry.

#include "engine/scene/Component.h"

namespace Vela {

class ActionListAssetManager final : public Engine::Component {};

}  // namespace Vela
