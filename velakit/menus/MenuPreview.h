#pragma once
// A development aid that previews menus in a scene (game engine object). Thin for now.

#include "engine/scene/Component.h"

namespace Vela {

class MenuPreview final : public Engine::Component {};

}  // namespace Vela
