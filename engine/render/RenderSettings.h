#pragma once
// Scene-wide lighting settings. The renderer uses the first enabled RenderSettings in the loaded
// scenes; without one, the ambient colour is `kDefaultAmbient`.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class RenderSettings : public Component {
public:
    static constexpr Color kDefaultAmbient{0.25f, 0.25f, 0.27f, 1.0f};

    /// Light that reaches every surface whatever its facing.
    Color ambientColor = kDefaultAmbient;

    void VisitFields(FieldVisitor& v) override;

    /// The ambient colour in effect in the loaded scenes.
    static Color CurrentAmbient();
};

}  // namespace Engine
