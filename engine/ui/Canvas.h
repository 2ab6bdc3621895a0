#pragma once
// The root of a UI: its elements are the RectTransforms under its object, drawn in hierarchy
// order (later ones over earlier ones).
//
// A screen canvas covers the screen, over the 3D view. Its units are screen pixels times
// `scaleFactor`, or, scaled with the screen, reference pixels: a screen of the reference
// resolution shows it 1:1 and other screens scale it by their width, their height, or a blend
// of the two (`matchWidthOrHeight` 0..1). A world canvas is a rectangle in the scene: its own
// RectTransform's size in canvas units, one unit per world unit at scale 1, centred on its
// pivot at its object's transform, facing along the object's -z.
//
// Canvases draw in increasing sort order (equal orders in the order they were enabled). A canvas
// under another canvas's object is part of that one.

#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Matrix4.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class CanvasRenderMode : int32_t { ScreenOverlay = 0, World = 1 };
enum class CanvasScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenOverlay;
    int32_t sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    /// Screen pixels per canvas unit with a constant pixel size (above 0).
    float scaleFactor = 1.0f;
    /// With ScaleWithScreenSize: the screen size the canvas is authored for (above 0).
    Vector2 referenceResolution{1280.0f, 720.0f};
    /// With ScaleWithScreenSize: 0 scales by the width, 1 by the height, between blends them.
    float matchWidthOrHeight = 0.0f;

    void VisitFields(FieldVisitor& v) override;

    /// Screen pixels per canvas unit (a screen canvas); 1 for a world canvas.
    float Scale() const;
    /// The canvas's rectangle in its own units, origin at its bottom-left.
    Rect CanvasRectangle() const;
    /// Canvas units to world space, for a world canvas (see UiDrawList for the quads' axes).
    const Matrix4& WorldMatrix() const { return world_; }

    /// Where a screen point (pixels, origin bottom-left) lies on the canvas, in canvas units
    /// from its bottom-left; false when it misses a world canvas's plane (or no camera sees it).
    bool ScreenToCanvasPoint(Vector2 screen, Vector2& out) const;
    /// Converts a screen point into `element`'s own rectangle: the point relative to its pivot,
    /// in canvas units. False as above, or when the element was not laid out in a canvas.
    static bool ScreenToLocalPoint(const class RectTransform& element, Vector2 screen,
                                   Vector2& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    /// Brings the world matrix up to date (once a frame, before drawing).
    void UpdateWorldMatrix();
    Matrix4 world_;
    Matrix4 canvasToObject_;
    uint64_t enabledOrder_ = 0;
};

}  // namespace Engine
