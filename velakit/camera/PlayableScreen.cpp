/*
 * Computes the rectangles for showing the game in all or part of the screen. Area gives the
 * letterboxed part in pixels and Relative turns pixels into fractions, the form that Inside places
 * within another rectangle. The functions keep no state and work from their arguments alone.
 */
#include "velakit/camera/PlayableScreen.h"

#include <algorithm>
#include <cmath>

namespace Vela {

Engine::Rect PlayableScreen::Area(Engine::Vector2 screenSize, bool forceAspectRatio,
                                  float wantedAspectRatio, bool* valid) {
    const Engine::Rect whole{0.0f, 0.0f, screenSize.x, screenSize.y};
    const bool usable = std::isfinite(wantedAspectRatio) && wantedAspectRatio > 0.0f;
    if (valid != nullptr) {
        *valid = usable || !forceAspectRatio;
    }
    // A screen of zero size leaves here too, before its height is used as a divisor.
    if (!forceAspectRatio || !usable || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return whole;
    }
    const float screenAspect = screenSize.x / screenSize.y;
    if (screenAspect > wantedAspectRatio) {
        // The screen is too wide, so the height stays and the spare width is halved: 1920x1080 at
        // 4:3 gives width 1440 and x 240.
        const float width = screenSize.y * wantedAspectRatio;
        return {(screenSize.x - width) * 0.5f, 0.0f, width, screenSize.y};
    }
    const float height = screenSize.x / wantedAspectRatio;
    return {0.0f, (screenSize.y - height) * 0.5f, screenSize.x, height};
}

Engine::Rect PlayableScreen::Relative(const Engine::Rect& pixels, Engine::Vector2 screenSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    return {pixels.x / screenSize.x, pixels.y / screenSize.y, pixels.width / screenSize.x,
            pixels.height / screenSize.y};
}

Engine::Rect PlayableScreen::Inverted(const Engine::Rect& rect, float height) {
    // The new y is the gap past the far edge: y 10 and height 30 in 100 give 60.
    return {rect.x, height - rect.y - rect.height, rect.width, rect.height};
}

Engine::Rect PlayableScreen::Inside(const Engine::Rect& relative, const Engine::Rect& within) {
    return {within.x + relative.x * within.width, within.y + relative.y * within.height,
            relative.width * within.width, relative.height * within.height};
}

Engine::Rect PlayableScreen::Limit(const Engine::Rect& rect, const Engine::Rect& area) {
    // `area` must not have a negative size, as std::clamp needs ordered bounds. Each far edge is
    // then clamped from the near edge already found, so the result cannot turn inside out.
    const float xMin = std::clamp(rect.xMin(), area.xMin(), area.xMax());
    const float xMax = std::clamp(rect.xMax(), xMin, area.xMax());
    const float yMin = std::clamp(rect.yMin(), area.yMin(), area.yMax());
    const float yMax = std::clamp(rect.yMax(), yMin, area.yMax());
    return Engine::Rect::MinMax(xMin, yMin, xMax, yMax);
}

}  // namespace Vela
