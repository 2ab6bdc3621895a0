/*
 * Maps between screen pixels, canvas units and world space. Scale gives the pixels per unit,
 * CanvasRectangle sizes the canvas from it, and UpdateWorldMatrix turns that rectangle and the
 * object's transform into matrices. Pointer lookups on a world canvas reuse the pivot offset
 * stored by UpdateWorldMatrix, so it has to run before them. A canvas is registered with the
 * runtime's UI system only while enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/content/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {
// Below this a scale would make the canvas unboundedly large.
constexpr float kMinScale = 1e-4f;
}  // namespace

void Canvas::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("renderMode", renderMode);
    v.Field("sortOrder", sortOrder);
    v.Field("scaleMode", scaleMode);
    v.Field("scaleFactor", scaleFactor);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

float Canvas::Scale() const {
    if (renderMode == CanvasRenderMode::World) {
        return 1.0f;
    }
    float scale = scaleFactor;
    if (scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
        // Negated comparisons also catch NaN; a zero side would otherwise be a divisor below.
        if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) {
            return 1.0f;
        }
        // Blending the logarithms makes a screen twice as wide and half as tall come out even.
        const float byWidth =
            std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
        const float byHeight =
            std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
        const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // For a 2560x360 screen and a 1280x720 reference the logarithms are 1 and -1; a match of
        // 0.5 gives 0, so the scale is 1. Averaging the factors 2 and 0.5 would give 1.25.
        scale = std::exp2(byWidth + (byHeight - byWidth) * match);
    }
    // A screen side of 0 makes its logarithm infinite and can turn the blend into NaN, which falls
    // back to 1. A scaleFactor of 0 or less is raised to the minimum, so dividing by the scale
    // stays possible.
    return std::isfinite(scale) ? std::max(scale, kMinScale) : 1.0f;
}

Rect Canvas::CanvasRectangle() const {
    if (renderMode == CanvasRenderMode::World) {
        const RectTransform* own = GetComponent<RectTransform>();
        const Vector2 size = own != nullptr ? own->sizeDelta : Vector2{100.0f, 100.0f};
        return {0.0f, 0.0f, std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    }
    // A 1920x1080 screen at scale 1.5 gives a canvas of 1280x720 units.
    const float s = Scale();
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()) / s,
            static_cast<float>(Screen::Height()) / s};
}

void Canvas::UpdateWorldMatrix() {
    const Transform& t = GetTransform();
    const RectTransform* own = GetComponent<RectTransform>();
    const Vector2 pivot = own != nullptr ? own->pivot : Vector2{0.5f, 0.5f};
    const Rect r = CanvasRectangle();
    const Matrix4 object = Matrix4::TRS(t.Position(), t.Rotation(), t.LossyScale());
    // Kept without the flip below, because ScreenToCanvasPoint needs canvas units with y upward.
    // The shift puts the pivot at the object's origin: with size 100x100 and pivot 0.5, the
    // bottom-left corner lands at (-50, -50).
    canvasToObject_ = Matrix4::Translation({-pivot.x * r.width, -pivot.y * r.height, 0.0f});
    // Quads come top-down (as on the screen): flip them onto the canvas's upward y.
    world_ = object * canvasToObject_ * Matrix4::Translation({0.0f, r.height, 0.0f}) *
             Matrix4::Scaling({1.0f, -1.0f, 1.0f});
}

bool Canvas::ScreenToCanvasPoint(Vector2 screen, Vector2& out) const {
    if (renderMode != CanvasRenderMode::World) {
        out = screen / Scale();
        return true;
    }
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    const Ray ray = camera->ScreenPointToRay(screen);
    const Transform& t = GetTransform();
    // The transform is read afresh, while the pivot offset dates from the last UpdateWorldMatrix.
    const Matrix4 toLocal =
        (Matrix4::TRS(t.Position(), t.Rotation(), t.LossyScale()) * canvasToObject_).Inverse();
    const Vector3 origin = toLocal.MultiplyPoint(ray.origin);
    const Vector3 direction = toLocal.MultiplyVector(ray.direction);
    // A ray almost parallel to the canvas has no usable crossing, and the division below would
    // blow up.
    if (std::fabs(direction.z) < 1e-6f) {
        return false;
    }
    // In local space the canvas is the plane z = 0, so this solves origin.z + along * direction.z
    // = 0: origin z 5 and direction z -2 give 2.5.
    const float along = -origin.z / direction.z;
    // A negative distance means the plane lies behind the ray's start; NaN is rejected as well.
    if (!(along >= 0.0f)) {
        return false;
    }
    out = {origin.x + direction.x * along, origin.y + direction.y * along};
    // The point has been written to out even when this returns false.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

bool Canvas::ScreenToLocalPoint(const RectTransform& element, Vector2 screen, Vector2& out) {
    const Canvas* canvas = element.LaidOutIn();
    Vector2 point;
    if (canvas == nullptr || !canvas->ScreenToCanvasPoint(screen, point)) {
        return false;
    }
    const Rect r = element.CanvasRect();
    // With a rectangle at (100, 50) of size 200x40 and pivot 0.5, the pivot lies at (200, 70), so
    // canvas point (210, 60) becomes (10, -10).
    out = point - (r.Position() + Vector2::Scale(r.Size(), element.pivot));
    return true;
}

void Canvas::OnEnable() {
    Runtime::Get().Ui().Register(*this);
}

void Canvas::OnDisable() {
    Runtime::Get().Ui().Unregister(*this);
}

}  // namespace Engine
