/*
 * Turns the line's points into separate quads, four vertices per segment, and lists its fields for
 * a visitor. The ribbon depends on the eye position, so it has to be built again when the eye
 * moves.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void LineRenderer::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("positions", positions);
    v.Field("width", width);
    v.Field("color", color);
    v.Field("loop", loop);
    v.Field("useWorldSpace", useWorldSpace);
}

void LineRenderer::BuildRibbon(const Vector3& eye, MeshData& out) const {
    out.vertices.clear();
    out.indices.clear();
    out.tangents.clear();
    const size_t count = std::min(positions.size(), kMaxPoints);
    // Written as a negated comparison so that a NaN width is rejected too.
    if (count < 2 || !(width > 0.0f) || !std::isfinite(width)) {
        return;
    }
    const Transform& t = GetTransform();
    const auto point = [&](size_t i) {
        return useWorldSpace ? positions[i] : t.TransformPoint(positions[i]);
    };
    // Closing a two-point line would draw the same segment twice. Four points give three segments,
    // or four when looped, the last wrapping to point 0.
    const size_t segments = loop && count > 2 ? count : count - 1;
    const float half = width * 0.5f;
    for (size_t s = 0; s < segments; ++s) {
        const Vector3 a = point(s);
        const Vector3 b = point((s + 1) % count);
        const Vector3 toEye = eye - (a + b) * 0.5f;
        // Perpendicular to both the segment and the view direction, so the quad's width faces the
        // eye.
        const Vector3 across = Vector3::Cross(b - a, toEye);
        if (across.SqrMagnitude() <= 0.0f || !std::isfinite(across.SqrMagnitude())) {
            continue;  // a point repeated, or a segment seen end-on: nothing to draw
        }
        const Vector3 side = across.Normalized() * half;
        const Vector3 normal = toEye.Normalized();
        // At most 4096 segments of 4 vertices make 16384, which fits 16-bit indices.
        const auto first = static_cast<uint16_t>(out.vertices.size());
        out.vertices.push_back({a - side, normal, {0, 0}});
        out.vertices.push_back({a + side, normal, {0, 1}});
        out.vertices.push_back({b + side, normal, {1, 1}});
        out.vertices.push_back({b - side, normal, {1, 0}});
        for (const uint16_t i : {0, 1, 2, 0, 2, 3}) {
            out.indices.push_back(static_cast<uint16_t>(first + i));
        }
    }
}

}  // namespace Engine
