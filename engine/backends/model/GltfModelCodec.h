#pragma once
// glTF 2.0 files (.gltf with its buffers, or .glb) as engine models.
//
// glTF is right-handed with the model's front toward +z and its right toward -x; the engine is
// left-handed with +x to the right, so x is mirrored on the way in (positions, normals,
// tangents, node transforms); the mirror keeps the triangles counter-clockwise as seen from
// their front in the engine's axes, as glTF has them in its own. Texture
// coordinates are flipped to the engine's v = 0 at the image's bottom row. Colours in glTF are
// linear; they are stored as they look on screen, like every authored colour.

#include "engine/render/ModelCodec.h"

namespace Engine {

class GltfModelCodec final : public ModelCodec {
public:
    /// Meshes with more vertices than this in one part are refused: indices are 16 bits.
    static constexpr size_t kMaxPartVertices = 65535;
    /// Node hierarchies deeper than this are refused.
    static constexpr int32_t kMaxDepth = 64;

    bool Read(const std::string& path, ModelData& out, std::string& error) override;
};

}  // namespace Engine
