#pragma once
// What a graphic draws into: quads in its canvas's units (origin bottom-left, y up), turned
// into the draw list's quads (screen pixels top-down for a screen canvas), tinted by the
// element's groups and clipped to its clip rectangle.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiElement.h"

namespace Engine {

class UiFill {
public:
    /// `scale`: output units per canvas unit; `canvasHeight`: the canvas's height in its units.
    UiFill(UiDrawList& list, float scale, float canvasHeight)
        : list_(list), scale_(scale), canvasHeight_(canvasHeight) {}

    /// Starts an element: its clip and alpha apply to the quads added after it.
    void Begin(const UiPlacement& placement);
    /// A quad in canvas units; `uv` 0..1 with v = 0 at the texture's top row.
    void Add(const Rect& canvasRect, const Rect& uv, Color color, UiTextureId texture);
    /// Output units per canvas unit.
    float Scale() const { return scale_; }

private:
    Rect ToOutput(const Rect& canvasRect) const;

    UiDrawList& list_;
    float scale_;
    float canvasHeight_;
    Rect clip_{0.0f, 0.0f, -1.0f, -1.0f};
    float alpha_ = 1.0f;
};

}  // namespace Engine
