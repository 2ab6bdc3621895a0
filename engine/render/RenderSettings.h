#pragma once
// Scene-wide lighting settings. The renderer uses the first enabled RenderSettings in the loaded
// scenes; without one, the ambient colour is `kDefaultAmbient` and there is no fog.
//
// Colours are authored as they look on screen (sRGB); the renderer lights in linear light and
// rolls bright sums off smoothly instead of clipping them.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class RenderSettings : public Component {
public:
    static constexpr Color kDefaultAmbient{0.25f, 0.25f, 0.27f, 1.0f};

    /// Light that reaches every surface whatever its facing.
    Color ambientColor = kDefaultAmbient;
    /// Linear distance fog: surfaces nearer than `fogStart` are clear, those beyond `fogEnd`
    /// are all `fogColor`.
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 10.0f;
    float fogEnd = 50.0f;

    void VisitFields(FieldVisitor& v) override;

    /// The settings in effect in the loaded scenes, or nullptr for the defaults.
    static const RenderSettings* Current();
    /// The ambient colour in effect in the loaded scenes.
    static Color CurrentAmbient();
};

}  // namespace Engine
