#pragma once
// Draws a line through a list of points as a flat ribbon of `width` that turns to face the
// camera, in one colour that no light changes (fog still covers it).

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshData.h"
#include "engine/scene/Component.h"

namespace Engine {

class LineRenderer : public Component {
public:
    static constexpr size_t kMaxPoints = 4096;

    /// The points the line passes through, in world space or, without `useWorldSpace`, in the
    /// object's own space. Past kMaxPoints the rest are left out.
    std::vector<Vector3> positions;
    /// World units across.
    float width = 0.05f;
    Color color = Color::White();
    /// Joins the last point back to the first.
    bool loop = false;
    bool useWorldSpace = true;

    void VisitFields(FieldVisitor& v) override;

    /// The ribbon as seen from `eye`: a quad per segment, its normals toward the eye, written
    /// over `out` (its memory is kept). Empty for fewer than two points or no width.
    void BuildRibbon(const Vector3& eye, MeshData& out) const;
};

}  // namespace Engine
