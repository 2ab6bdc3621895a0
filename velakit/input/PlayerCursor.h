#pragma once
// The cursor in the scene (game engine object): which interaction icon the player has chosen,
// when interactions are chosen before the hotspot. Drawing arrives with the cursor.

#include <cstdint>

#include "engine/scene/Component.h"

namespace Vela {

class PlayerCursor final : public Engine::Component {
public:
    void UpdateCursor() {}
    void DrawCursor() {}

    /// The chosen interaction icon's ID, or -1 for none.
    int32_t GetSelectedCursorID() const { return selectedCursorID_; }
    void SetCursorFromID(int32_t iconID) { selectedCursorID_ = iconID < 0 ? -1 : iconID; }
    void ResetSelectedCursor() { selectedCursorID_ = -1; }

private:
    int32_t selectedCursorID_ = -1;
};

}  // namespace Vela
