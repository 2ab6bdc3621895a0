#pragma once
// A 3D model read from a file: its node hierarchy, the meshes the nodes draw and the materials
// of their parts. Reading goes through the registered model codec (engine/render/ModelCodec.h).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshData.h"

namespace Engine {

/// How a material's alpha is used.
enum class AlphaMode : int32_t {
    Opaque = 0,  ///< ignored
    Blend = 1,   ///< blended over what is behind, drawn after the opaque meshes
    Cutout = 2,  ///< pixels below `alphaCutoff` are not drawn, the rest are opaque
};

struct ModelMaterial {
    std::string name;
    /// Multiplies the base texture; authored as it looks on screen (sRGB).
    Color baseColor = Color::White();
    /// Image files, as paths from the model file's folder; empty: none.
    std::string baseTexture;
    std::string normalTexture;
    std::string emissionTexture;
    /// Light the surface gives off whatever lights it (black: none).
    Color emission = Color::Black();
    AlphaMode alphaMode = AlphaMode::Opaque;
    float alphaCutoff = 0.5f;
    /// Drawn from both sides.
    bool twoSided = false;
};

/// A part of a mesh with one material.
struct ModelPart {
    MeshData mesh;
    /// Index into ModelData::materials; -1: the default material.
    int32_t material = -1;
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPart> parts;
};

struct ModelNode {
    std::string name;
    /// Index of the parent node, always a smaller one; -1 for a root.
    int32_t parent = -1;
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale{1.0f, 1.0f, 1.0f};
    /// Index into ModelData::meshes; -1: the node draws nothing.
    int32_t mesh = -1;
};

struct ModelData {
    /// Parents before their children.
    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
};

/// Reads a model file (glTF 2.0: .gltf with its buffers, or .glb). False, with a logged error
/// naming the file and what is wrong with it, when it cannot; `out` is then untouched.
bool ReadModelFile(const std::string& path, ModelData& out);

}  // namespace Engine
