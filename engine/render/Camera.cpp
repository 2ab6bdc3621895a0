/*
 * Converts points between world, viewport and screen space and builds the matrices for drawing.
 * The screen methods go through the viewport ones, which work in camera space from the transform's
 * position and rotation. `ViewPoint` and `WorldToViewportPoint` are inverses, and
 * `ProjectionMatrix` applies the same lens shift, so a change to the lens arithmetic in one must
 * be made in all three or picking will drift from the picture.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/services/Screen.h"

namespace Engine {
namespace {
// Points exactly on the camera plane would divide by zero.
constexpr float kMinDepth = 1e-6f;
// Also the half height used in place of zero, negative or non-finite sizes.
constexpr float kMinOrthographicSize = 1e-4f;
}  // namespace

void Camera::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("fieldOfView", fieldOfView);
    v.Field("orthographic", orthographic);
    v.Field("orthographicSize", orthographicSize);
    v.Field("nearClip", nearClip);
    v.Field("farClip", farClip);
    v.Field("viewportRect", viewportRect);
    v.Field("clearColor", clearColor);
    v.Field("clearFlags", clearFlags);
    v.Field("depth", depth);
    v.Field("cullingMask", cullingMask);
    v.Field("isMain", isMain);
}

Camera* Camera::Main() {
    // Reused so that looking the camera up every frame allocates nothing.
    static std::vector<Camera*> cameras;
    cameras.clear();
    SceneWorld::Get().FindAll<Camera>(cameras);
    // The first match in the order of the search wins; `depth` plays no part in the choice.
    for (Camera* camera : cameras) {
        if (camera->Enabled() && camera->IsMainCandidate()) {
            return camera;
        }
    }
    return nullptr;
}

bool Camera::IsMainCandidate() const {
    return isMain || Owner().tag == "MainCamera";
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // Each edge is clamped by itself, so a rectangle partly off the screen is cut, not shifted:
    // edges at -0.25 and 0.25 on a screen 800 wide give pixels 0 to 200.
    const float x0 = Mathf::Clamp01(viewportRect.xMin()) * w;
    const float y0 = Mathf::Clamp01(viewportRect.yMin()) * h;
    const float x1 = Mathf::Clamp01(viewportRect.xMax()) * w;
    const float y1 = Mathf::Clamp01(viewportRect.yMax()) * h;
    // An inverted rectangle collapses to zero size here, which `Aspect` and `ScreenToViewport`
    // test for.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    // The fallback of 1 keeps the divisions by the aspect elsewhere finite.
    return r.width > 0.0f && r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    return Matrix4::InverseRigid(t.Position(), t.Rotation());
}

Matrix4 Camera::ProjectionMatrix() const {
    Matrix4 projection;
    if (orthographic) {
        const float h = HalfHeight();
        const float w = h * Aspect();
        projection = Matrix4::Orthographic(-w, w, -h, h, nearClip, farClip);
    } else {
        projection = Matrix4::Perspective(fieldOfView, Aspect(), nearClip, farClip);
    }
    // Subtracting w times the shift moves every point by the shift after the divide.
    for (int column = 0; column < 4; ++column) {
        projection.At(0, column) -= lensShift.x * projection.At(3, column);
        projection.At(1, column) -= lensShift.y * projection.At(3, column);
    }
    return projection;
}

float Camera::HalfHeight() const {
    if (orthographic) {
        // A view of no height (or of a size that is not a number) would divide by zero.
        return std::isfinite(orthographicSize) && orthographicSize > kMinOrthographicSize
                   ? orthographicSize
                   : kMinOrthographicSize;
    }
    // The tangent of half the angle: 60 degrees gives about 0.577, so the view at depth 10 is
    // about 11.5 units high.
    return std::tan(fieldOfView * Mathf::kDeg2Rad * 0.5f);
}

Vector3 Camera::ViewPoint(const Vector2& viewport, float depth) const {
    const float h = HalfHeight();
    // Perspective offsets grow with depth; orthographic ones are the same at every depth.
    const float spread = orthographic ? 1.0f : depth;
    // Viewport 0..1 becomes -1..1, and adding the shift undoes its subtraction in the projection.
    // With an orthographic size of 5 and no shift, y 0.75 becomes 0.5 and lands 2.5 units above
    // the axis.
    return {(viewport.x * 2.0f - 1.0f + lensShift.x) * h * Aspect() * spread,
            (viewport.y * 2.0f - 1.0f + lensShift.y) * h * spread, depth};
}

Vector2 Camera::ScreenToViewport(const Vector2& screen) const {
    const Rect r = PixelRect();
    // An empty rectangle maps every point to the middle of the view instead of dividing by zero.
    return {r.width > 0.0f ? (screen.x - r.x) / r.width : 0.5f,
            r.height > 0.0f ? (screen.y - r.y) / r.height : 0.5f};
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Transform& t = GetTransform();
    const Quaternion rotation = t.Rotation();
    const Vector3 origin = ViewPoint(viewport, nearClip);
    // In perspective, the points at the near plane and at depth 1 lie on one line through the
    // camera, so the second serves as the direction. In orthographic views only the origin varies
    // with the viewport point.
    const Vector3 direction = orthographic ? Vector3{0, 0, 1} : ViewPoint(viewport, 1.0f);
    return Ray{t.Position() + rotation * origin, (rotation * direction).Normalized()};
}

Ray Camera::ScreenPointToRay(const Vector2& screenPixels) const {
    return ViewportPointToRay(ScreenToViewport(screenPixels));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    const Vector3 local = t.Rotation().Inverse() * (world - t.Position());
    // The nudge keeps the sign, so a point just behind the camera stays behind it.
    const float z = std::fabs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    // Negative depth makes this negative in perspective, which mirrors x and y for points behind
    // the camera; callers can tell by the returned z, which is the depth before the nudge.
    const float h = HalfHeight() * (orthographic ? 1.0f : z);
    const float ndcX = local.x / (h * Aspect()) - lensShift.x;
    // With a 90 degree field of view and no shift, a point 5 up at depth 10 gives 0.5 here and
    // viewport y 0.75.
    const float ndcY = local.y / h - lensShift.y;
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * ViewPoint(viewport.XY(), viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(Vector3::FromXY(ScreenToViewport(screen.XY()), screen.z));
}

bool Camera::DrawsLayer(int32_t layer) const {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // count as not drawn.
    if (layer < 0 || layer > 31) {
        return false;
    }
    // The shift binds tighter than the `&`, so the layer's bit is moved to the bottom and then
    // tested.
    return (static_cast<uint32_t>(cullingMask) >> static_cast<uint32_t>(layer) & 1u) != 0;
}

}  // namespace Engine
