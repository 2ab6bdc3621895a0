#pragma once
// Draws the main camera's fade over the whole screen: a screen canvas with one stretched raw
// image, on a child object of the main camera made on first use, so it lives and dies with the
// camera's scene. It is drawn by the UI after the 3D view, over every menu of a lower order.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/UiTextures.h"

namespace Engine {
class SceneObject;
class RawImage;
class Canvas;
}  // namespace Engine

namespace Vela {

class CameraFadeOverlay {
public:
    /// The canvas order of a fade at draw depth 0; lower depths draw over higher ones.
    static constexpr int32_t kBaseSortOrder = 30000;

    /// Covers the screen with `texture` tinted by `tint`, at `alpha` (0..1).
    void Show(Engine::SceneObject& camera, Engine::UiTextureId texture, Engine::Color tint,
              float alpha, int32_t drawDepth);
    void Hide();

    bool IsShown() const;
    /// What is drawn now (the white texture when hidden).
    Engine::UiTextureId ShownTexture() const;
    float ShownAlpha() const;

private:
    void Build(Engine::SceneObject& camera);

    Engine::Ref<Engine::SceneObject> root_;
    Engine::Ref<Engine::Canvas> canvas_;
    Engine::Ref<Engine::RawImage> image_;
};

}  // namespace Vela
