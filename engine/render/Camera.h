#pragma once
// A view into the scene: where it looks from, its lens, and the part of the screen it fills.
//
// The camera looks along its transform's Forward (+z) with y up, in the engine's left-handed
// axes; the transform's scale is ignored. A perspective camera's rays spread from its position;
// an orthographic camera's run parallel to Forward. Screen points are pixels with the origin at the
// bottom-left corner of the screen; viewport points are 0..1 across the camera's own rectangle.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Matrix4.h"
#include "engine/scene/Component.h"

namespace Engine {

/// What a camera clears before it draws.
enum class CameraClear : int32_t {
    Color = 0,  ///< its viewport to `clearColor`, and depth
    Depth = 1,  ///< depth only: draws over the cameras before it
    None = 2,   ///< nothing
};

class Camera : public Component {
public:
    /// Vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60.0f;
    /// Draws with parallel rays: the view is `orthographicSize` * 2 high at every depth.
    bool orthographic = false;
    /// Half the height of an orthographic camera's view, in world units.
    float orthographicSize = 5.0f;
    float nearClip = 0.1f;
    float farClip = 100.0f;
    /// Moves the view's centre off the camera's axis, in halves of the view's width and height
    /// (x 1 shows what stood half a view to the right in the middle), without turning the
    /// camera: a 2D perspective scroll keeps its vanishing point on the scenery. Not authored.
    Vector2 lensShift{};
    /// The part of the screen the camera draws to, 0..1 from the bottom-left corner.
    Rect viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    Color clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClear clearFlags = CameraClear::Color;
    /// Cameras draw in increasing depth; the later ones draw over the earlier.
    int32_t depth = 0;
    /// Layers drawn, one bit per layer (-1: all of them).
    int32_t cullingMask = -1;
    /// The main camera; an object tagged "MainCamera" makes its camera main too.
    bool isMain = false;

    void VisitFields(FieldVisitor& v) override;

    /// The first enabled main camera in the loaded scenes, or nullptr.
    static Camera* Main();
    /// Whether this camera counts as a main camera (flag or tag), enabled or not.
    bool IsMainCandidate() const;

    /// Viewport rectangle in screen pixels, clipped to the screen.
    Rect PixelRect() const;
    /// Width over height of the pixel rectangle (1 when it is empty).
    float Aspect() const;

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    /// Ray from the near plane through a screen pixel.
    Ray ScreenPointToRay(const Vector2& screenPixels) const;
    /// Ray from the near plane through a viewport point (0..1).
    Ray ViewportPointToRay(const Vector2& viewport) const;
    /// Screen pixels of a world point; z is its distance along the camera's forward.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Viewport coordinates (0..1) of a world point; z is its distance along forward.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// The world point at viewport (x, y) and `z` units along forward.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    /// The world point at screen pixel (x, y) and `z` units along forward.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    /// Whether a layer is in the culling mask.
    bool DrawsLayer(int32_t layer) const;

private:
    /// The camera-space point at a viewport point and `depth` units along forward.
    Vector3 ViewPoint(const Vector2& viewport, float depth) const;
    /// Half the view's height at one unit of depth (perspective) or at any (orthographic).
    float HalfHeight() const;
    Vector2 ScreenToViewport(const Vector2& screen) const;
};

}  // namespace Engine
