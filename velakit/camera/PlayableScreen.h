#pragma once
// The part of the screen the game's view is drawn in: the whole screen, or letterboxed to an
// aspect ratio (bars above and below on a tall screen, at the sides on a wide one).

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Vela {

class PlayableScreen {
public:
    /// Pixels (origin bottom-left) of the largest centred rectangle of `wantedAspectRatio` on a
    /// screen of `screenSize`; the whole screen without `forceAspectRatio` or with a ratio that
    /// is not a positive number (`valid` then false).
    static Engine::Rect Area(Engine::Vector2 screenSize, bool forceAspectRatio,
                             float wantedAspectRatio, bool* valid = nullptr);
    /// `pixels` as fractions (0..1) of the screen.
    static Engine::Rect Relative(const Engine::Rect& pixels, Engine::Vector2 screenSize);
    /// The rectangle measured from the top instead of the bottom of a screen `height` high.
    static Engine::Rect Inverted(const Engine::Rect& rect, float height);
    /// A rectangle given in fractions of `within` placed in the space `within` is measured in.
    static Engine::Rect Inside(const Engine::Rect& relative, const Engine::Rect& within);
    /// The largest part of `rect` that lies in `area` (an empty rect at its nearest edge when
    /// they do not meet).
    static Engine::Rect Limit(const Engine::Rect& rect, const Engine::Rect& area);
};

}  // namespace Vela
