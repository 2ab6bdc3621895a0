#pragma once
// Draws one of the built-in meshes with a colour and an optional texture, or a mesh of a model
// file with its materials, at its object's world transform.

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

/// The built-in meshes. All are centred on the object's origin.
enum class MeshPrimitive : int32_t {
    Cube = 0,      ///< 1x1x1
    Plane = 1,     ///< 1x1 in XZ, facing +y
    Sphere = 2,    ///< diameter 1
    Quad = 3,      ///< 1x1 in XY, facing -z (toward a camera looking along +z)
    Cylinder = 4,  ///< diameter 1, height 2 along y, capped
};
inline constexpr int32_t kMeshPrimitiveCount = 5;

class MeshRenderer : public Component {
public:
    MeshPrimitive mesh = MeshPrimitive::Cube;
    /// Multiplies the texture; alpha below 1 draws the mesh blended, after the opaque ones.
    Color color = Color::White();
    /// Image file under content/textures/ (empty: plain colour). A missing file logs a warning
    /// once and draws the plain colour.
    std::string texture;
    /// A model file under the content folder ("models/crate.gltf"). When set, the renderer
    /// draws the model's mesh `modelMesh` with the model's materials, times `color`, instead of
    /// `mesh` and `texture`. A file that cannot be read, or a mesh it does not have, logs an
    /// error once and draws nothing.
    std::string model;
    int32_t modelMesh = 0;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
