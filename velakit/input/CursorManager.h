#pragma once
// The cursor manager: the authored cursor settings. The drawing pass reads how the cursor is
// rendered; icons arrive with the cursor.

#include <cstdint>

#include "engine/core/Object.h"

namespace Vela {

/// Who draws the cursor: the framework, or the platform's own pointer.
enum class CursorRendering : int32_t { Software = 0, Hardware = 1 };

class CursorManager final : public Engine::Object {
public:
    CursorRendering cursorRendering = CursorRendering::Software;

    void VisitFields(Engine::FieldVisitor& visitor) override;
};

}  // namespace Vela
