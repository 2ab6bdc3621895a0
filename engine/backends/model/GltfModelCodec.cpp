/*
 * Loads a glTF file through tinygltf and converts it into a ModelData: materials first, then the
 * parts of each mesh, then the node tree. Materials and meshes keep the file's order, so the
 * indices that parts and nodes hold stay valid, while nodes are renumbered depth first as AddNode
 * reaches them. Vertex and index data is read only after FloatReader::Locate has checked its span
 * against the buffer. The first failing helper puts its reason in `error` and stops the read; the
 * result is built in a local, so the caller's model is replaced only on full success.
 */
#include "engine/backends/model/GltfModelCodec.h"

#include <cmath>
#include <cstring>
#include <utility>

// Images are read by the engine's image codec from the paths the materials name, so the
// loader neither decodes nor opens them.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "engine/core/NumberText.h"

namespace Engine {
namespace {

constexpr int kTriangles = 4;

// Names an item for an error text by its zero-based position: ("accessor", 3) gives "accessor 3".
std::string Where(const char* what, size_t index) {
    return std::string(what) + " " + NumberText::FormatInt(static_cast<int64_t>(index));
}

// Embedded images are skipped: a material names its textures by file.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
    // Reporting success lets the load go on; a failure here would make the loader reject the file
    // because of its image.
    return true;
}

// The sRGB curve, applied after clamping to 0..1: linear 0.5 becomes about 0.735, and 3.0 is
// stored as 1.
float EncodeSrgb(double linear) {
    const float c = static_cast<float>(std::clamp(linear, 0.0, 1.0));
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Fewer than three components give white. Alpha is passed through unencoded, because it is
// coverage and not light.
Color ScreenColor(const std::vector<double>& linear, float alpha) {
    if (linear.size() < 3) {
        return {1.0f, 1.0f, 1.0f, alpha};
    }
    return {EncodeSrgb(linear[0]), EncodeSrgb(linear[1]), EncodeSrgb(linear[2]), alpha};
}

// A float accessor's elements, checked against its buffer: `components` floats each.
class FloatReader {
public:
    // Must succeed before At is used. The reader keeps a pointer into the model's buffer and owns
    // nothing, so the model has to outlive it and stay unchanged.
    bool Open(const tinygltf::Model& model, int index, int type, std::string& error) {
        if (index < 0 || static_cast<size_t>(index) >= model.accessors.size()) {
            error =
                Where("accessor", static_cast<size_t>(index < 0 ? 0 : index)) + " does not exist";
            return false;
        }
        const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
        const std::string name = Where("accessor", static_cast<size_t>(index));
        // At copies raw bytes into a float, so integer component types have to be refused here.
        if (a.type != type || a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) {
            error = name + " is not of the float vectors expected";
            return false;
        }
        // A VEC3 has 3 components, which makes an element 12 bytes long.
        components_ =
            static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)));
        // The comma expression stores the count only once Locate has accepted the span.
        return Locate(model, a, components_ * sizeof(float), name, data_, stride_, error) &&
               (count_ = a.count, true);
    }
    size_t Count() const { return count_; }
    // Does no range check of its own: the caller keeps `element` below Count() and `component`
    // within the type given to Open.
    float At(size_t element, size_t component) const {
        float value = 0.0f;
        // Copied by bytes because the address need not be aligned for a float.
        std::memcpy(&value, data_ + element * stride_ + component * sizeof(float), sizeof(float));
        // NaN and infinity become 0, so one bad number in a file cannot spread through later
        // arithmetic.
        return std::isfinite(value) ? value : 0.0f;
    }

    /// Where an accessor's elements of `size` bytes lie, once their whole span is known to be
    /// inside the buffer.
    static bool Locate(const tinygltf::Model& model, const tinygltf::Accessor& a, size_t size,
                       const std::string& name, const unsigned char*& data, size_t& stride,
                       std::string& error) {
        // Sparse accessors keep replacement values elsewhere, which this reader does not apply, so
        // they are refused along with those that have no view.
        if (a.sparse.isSparse || a.bufferView < 0 ||
            static_cast<size_t>(a.bufferView) >= model.bufferViews.size()) {
            error = name + " has no buffer view the engine can read";
            return false;
        }
        const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) {
            error = name + "'s buffer does not exist";
            return false;
        }
        const std::vector<unsigned char>& buffer =
            model.buffers[static_cast<size_t>(view.buffer)].data;
        // A stride of 0 means tightly packed, so elements follow each other at their own size.
        stride = view.byteStride != 0 ? view.byteStride : size;
        // Compared by subtraction after the offset is bounded: adding offset and length could wrap
        // around on huge values and appear to fit.
        const bool viewFits =
            view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset;
        const size_t available =
            a.byteOffset <= view.byteLength ? view.byteLength - a.byteOffset : 0;
        // The order of the tests matters: `size <= available` and `count > 0` keep the
        // subtractions below them from wrapping. The last element needs only its own bytes, not a
        // whole stride. Three elements of 12 bytes at stride 16 need 2 * 16 + 12 = 44 bytes: with
        // 44 available, (44 - 12) / 16 = 2 passes, while with 43 it is 1 and fails. An empty
        // accessor is refused by the same test.
        const bool fits = viewFits && a.byteOffset <= view.byteLength && stride >= size &&
                          a.count > 0 && size <= available &&
                          a.count - 1 <= (available - size) / stride;
        if (!fits) {
            error = name + " reaches past the end of its buffer";
            return false;
        }
        const size_t start = view.byteOffset + a.byteOffset;
        data = buffer.data() + start;
        return true;
    }

private:
    const unsigned char* data_ = nullptr;
    size_t stride_ = 0;
    size_t components_ = 0;
    size_t count_ = 0;
};

// On success each index in `out` is below `vertexCount`, which ComputeNormals relies on when it
// looks up vertices. The narrowing to 16 bits loses nothing because ReadPart has already limited
// the vertex count to 65535.
bool ReadIndices(const tinygltf::Model& model, int index, size_t vertexCount,
                 std::vector<uint16_t>& out, std::string& error) {
    out.clear();
    if (index < 0) {  // not indexed: the vertices in order
        for (size_t i = 0; i < vertexCount; ++i) {
            out.push_back(static_cast<uint16_t>(i));
        }
        return true;
    }
    if (static_cast<size_t>(index) >= model.accessors.size()) {
        error = Where("accessor", static_cast<size_t>(index)) + " does not exist";
        return false;
    }
    const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
    const std::string name = Where("accessor", static_cast<size_t>(index));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (a.type != TINYGLTF_TYPE_SCALAR || (size != 1 && size != 2 && size != 4)) {
        error = name + " holds no indices";
        return false;
    }
    const unsigned char* data = nullptr;
    size_t stride = 0;
    // Indices go through the same span check as vertex data, with the component size as the
    // element size.
    if (!FloatReader::Locate(model, a, static_cast<size_t>(size), name, data, stride, error)) {
        return false;
    }
    out.reserve(a.count);
    for (size_t i = 0; i < a.count; ++i) {
        uint32_t value = 0;
        const unsigned char* p = data + i * stride;
        if (size == 1) {
            value = p[0];
        } else if (size == 2) {
            // Copied by bytes, as a view's offset and stride need not align the value.
            uint16_t v16 = 0;
            std::memcpy(&v16, p, 2);
            value = v16;
        } else {
            std::memcpy(&value, p, 4);
        }
        // Tested on the full 32-bit value, before the cast: 65536 would otherwise turn into a
        // valid-looking 0.
        if (value >= vertexCount) {
            error = name + " names vertex " + NumberText::FormatInt(value) + " of " +
                    NumberText::FormatInt(static_cast<int64_t>(vertexCount));
            return false;
        }
        out.push_back(static_cast<uint16_t>(value));
    }
    return true;
}

// Area-weighted vertex normals, for parts that bring none.
void ComputeNormals(MeshData& mesh) {
    // The normals are sums, so they have to start from zero.
    for (MeshData::Vertex& v : mesh.vertices) {
        v.normal = Vector3::Zero();
    }
    // The bound `i + 2` skips an incomplete last triangle and an empty list without subtracting
    // from an unsigned size.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        MeshData::Vertex& a = mesh.vertices[mesh.indices[i]];
        MeshData::Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        MeshData::Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        // Counter-clockwise seen from the front, in left-handed axes.
        const Vector3 n = Vector3::Cross(c.position - a.position, b.position - a.position);
        // The cross product is added without normalising: its length is twice the triangle's area,
        // which is what gives larger triangles more weight.
        a.normal = a.normal + n;
        b.normal = b.normal + n;
        c.normal = c.normal + n;
    }
    for (MeshData::Vertex& v : mesh.vertices) {
        // A vertex used by no triangle, or only by ones without area, has a zero sum that gives no
        // direction, so it points up.
        v.normal = v.normal.SqrMagnitude() > 0.0f ? v.normal.Normalized() : Vector3::Up();
    }
}

// Positions set the vertex count that the other attributes and the indices are checked against, so
// they are read first. On failure `out` may be half filled and is to be thrown away, as Read does.
// The error texts have no subject, because Read puts the mesh and part in front.
bool ReadPart(const tinygltf::Model& model, const tinygltf::Primitive& primitive, ModelPart& out,
              std::string& error) {
    // A mode of -1 counts as triangles, the format's default when a primitive names none.
    if (primitive.mode != -1 && primitive.mode != kTriangles) {
        error = "draws lines or points; only triangles are drawn";
        return false;
    }
    // Gives the attribute's accessor index, or -1 when it is absent, so a test for `>= 0` tells
    // whether the part has it.
    const auto attribute = [&primitive](const char* name) {
        const auto found = primitive.attributes.find(name);
        return found == primitive.attributes.end() ? -1 : found->second;
    };
    FloatReader positions;
    if (attribute("POSITION") < 0) {
        error = "has no positions";
        return false;
    }
    if (!positions.Open(model, attribute("POSITION"), TINYGLTF_TYPE_VEC3, error)) {
        return false;
    }
    const size_t count = positions.Count();
    // At the limit of 65535 vertices the highest index is 65534, which fits 16 bits.
    if (count > GltfModelCodec::kMaxPartVertices) {
        error = "has " + NumberText::FormatInt(static_cast<int64_t>(count)) +
                " vertices; at most 65535 are drawn in one part";
        return false;
    }
    FloatReader normals;
    FloatReader uvs;
    FloatReader tangents;
    const bool hasNormals = attribute("NORMAL") >= 0;
    const bool hasUvs = attribute("TEXCOORD_0") >= 0;
    const bool hasTangents = attribute("TANGENT") >= 0;
    // The flag in front of each Open keeps an absent attribute from counting as an error; only one
    // that is present must be readable.
    if ((hasNormals && !normals.Open(model, attribute("NORMAL"), TINYGLTF_TYPE_VEC3, error)) ||
        (hasUvs && !uvs.Open(model, attribute("TEXCOORD_0"), TINYGLTF_TYPE_VEC2, error)) ||
        (hasTangents && !tangents.Open(model, attribute("TANGENT"), TINYGLTF_TYPE_VEC4, error))) {
        return false;
    }
    // The loop below reads each attribute with the position's index, and At checks no range, so
    // the lengths must agree.
    if ((hasNormals && normals.Count() != count) || (hasUvs && uvs.Count() != count) ||
        (hasTangents && tangents.Count() != count)) {
        error = "has attributes of different lengths";
        return false;
    }
    MeshData& mesh = out.mesh;
    mesh.vertices.resize(count);
    for (size_t i = 0; i < count; ++i) {
        MeshData::Vertex& v = mesh.vertices[i];
        v.position = {-positions.At(i, 0), positions.At(i, 1), positions.At(i, 2)};
        if (hasNormals) {
            v.normal = Vector3{-normals.At(i, 0), normals.At(i, 1), normals.At(i, 2)};
        }
        if (hasUvs) {
            // glTF counts v from the image's top row: 0.25 from the top becomes 0.75 from the
            // bottom.
            v.uv = {uvs.At(i, 0), 1.0f - uvs.At(i, 1)};
        }
        // Tangents are a separate array, left empty when the file has none and otherwise one per
        // vertex in vertex order.
        if (hasTangents) {
            // Mirroring turns the bitangent around as well.
            mesh.tangents.push_back(
                {-tangents.At(i, 0), tangents.At(i, 1), tangents.At(i, 2), -tangents.At(i, 3)});
        }
    }
    if (!ReadIndices(model, primitive.indices, count, mesh.indices, error)) {
        return false;
    }
    if (mesh.indices.size() % 3 != 0) {
        error = "has a triangle list whose length is not a multiple of 3";
        return false;
    }
    // Comes after the index checks because it needs mirrored positions and valid, complete
    // triangles.
    if (!hasNormals) {
        ComputeNormals(mesh);
    }
    out.material = primitive.material;
    // Only the upper end is tested, so -1 for no material passes on to `out`. The size is cast to
    // int because an unsigned comparison would turn -1 into a huge index. With 2 materials, index
    // 2 is refused.
    if (primitive.material >= static_cast<int>(model.materials.size())) {
        error = "uses " + Where("material", static_cast<size_t>(primitive.material)) +
                ", which does not exist";
        return false;
    }
    return true;
}

// The file an image of a texture names; empty for none, an embedded image or a bad index.
std::string TextureFile(const tinygltf::Model& model, int texture) {
    if (texture < 0 || static_cast<size_t>(texture) >= model.textures.size()) {
        return {};
    }
    const int source = model.textures[static_cast<size_t>(texture)].source;
    if (source < 0 || static_cast<size_t>(source) >= model.images.size()) {
        return {};
    }
    const std::string& uri = model.images[static_cast<size_t>(source)].uri;
    // The path is handed on as the loader holds it and is not joined to the model's folder here.
    return uri.starts_with("data:") ? std::string{} : uri;
}

// Copies the fields the engine's material has. Factors of an unexpected length fall back to
// defaults: white for the base colour, 1 for its alpha, black for emission.
ModelMaterial ReadMaterial(const tinygltf::Model& model, const tinygltf::Material& m) {
    ModelMaterial out;
    out.name = m.name;
    const tinygltf::PbrMetallicRoughness& pbr = m.pbrMetallicRoughness;
    const float alpha = pbr.baseColorFactor.size() == 4
                            ? static_cast<float>(std::clamp(pbr.baseColorFactor[3], 0.0, 1.0))
                            : 1.0f;
    out.baseColor = ScreenColor(pbr.baseColorFactor, alpha);
    out.baseTexture = TextureFile(model, pbr.baseColorTexture.index);
    out.normalTexture = TextureFile(model, m.normalTexture.index);
    out.emissionTexture = TextureFile(model, m.emissiveTexture.index);
    // ScreenColor clamps to 1, so a stronger emissive factor is cut there.
    out.emission =
        m.emissiveFactor.size() == 3 ? ScreenColor(m.emissiveFactor, 1.0f) : Color::Black();
    // A mode that is neither BLEND nor MASK ends up opaque.
    out.alphaMode = m.alphaMode == "BLEND"  ? AlphaMode::Blend
                    : m.alphaMode == "MASK" ? AlphaMode::Cutout
                                            : AlphaMode::Opaque;
    out.alphaCutoff = static_cast<float>(std::isfinite(m.alphaCutoff) ? m.alphaCutoff : 0.5);
    out.twoSided = m.doubleSided;
    return out;
}

// A node's own transform in the engine's axes.
void ReadTransform(const tinygltf::Node& node, ModelNode& out) {
    // A full matrix takes precedence, and the separate translation, rotation and scale are then
    // not looked at.
    if (node.matrix.size() == 16) {
        const auto at = [&node](int column, int row) {
            // The 16 values are stored column by column, so column 3, row 1 is element 13.
            const double v = node.matrix[static_cast<size_t>(column * 4 + row)];
            return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
        };
        // Mirroring x on both sides: negate the x row and the x column.
        const auto mirrored = [&at](int column, int row) {
            // The sign flips when exactly one of row and column is x. Element (0, 0) is negated
            // twice and so keeps its sign.
            return at(column, row) * ((column == 0) != (row == 0) ? -1.0f : 1.0f);
        };
        out.position = {mirrored(3, 0), mirrored(3, 1), mirrored(3, 2)};
        const Vector3 x{mirrored(0, 0), mirrored(0, 1), mirrored(0, 2)};
        const Vector3 y{mirrored(1, 0), mirrored(1, 1), mirrored(1, 2)};
        const Vector3 z{mirrored(2, 0), mirrored(2, 1), mirrored(2, 2)};
        // The lengths of the three axis columns are the scale: a y column of (0, 2, 0) gives 2.
        out.scale = {x.Magnitude(), y.Magnitude(), z.Magnitude()};
        // A flattened axis has no direction and would divide by zero, so the node then keeps its
        // default rotation.
        if (out.scale.y > 0.0f && out.scale.z > 0.0f) {
            out.rotation = Quaternion::LookRotation(z / out.scale.z, y / out.scale.y);
        }
        return;
    }
    // Missing or non-finite entries take the fallback: 0 for offsets and 1 for scales and the
    // quaternion's w, which together leave a node untransformed.
    const auto get = [](const std::vector<double>& v, size_t i, float fallback) {
        return i < v.size() && std::isfinite(v[i]) ? static_cast<float>(v[i]) : fallback;
    };
    out.position = {-get(node.translation, 0, 0), get(node.translation, 1, 0),
                    get(node.translation, 2, 0)};
    if (node.rotation.size() == 4) {
        // Mirroring x reverses turns about y and z, so those components change sign while x and w
        // stay. A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
        out.rotation = Quaternion{get(node.rotation, 0, 0), -get(node.rotation, 1, 0),
                                  -get(node.rotation, 2, 0), get(node.rotation, 3, 1)}
                           .Normalized();
    }
    // Scale needs no mirroring, since a factor along x is negated twice.
    out.scale = {get(node.scale, 0, 1), get(node.scale, 1, 1), get(node.scale, 2, 1)};
}

// Adds node `index` and its children after their parent; refuses cycles and deep trees.
bool AddNode(const tinygltf::Model& model, int index, int32_t parent, int32_t depth,
             std::vector<bool>& seen, ModelData& out, std::string& error) {
    if (index < 0 || static_cast<size_t>(index) >= model.nodes.size()) {
        error = Where("node", static_cast<size_t>(index < 0 ? 0 : index)) + " does not exist";
        return false;
    }
    const auto i = static_cast<size_t>(index);
    // Marks are not cleared on the way back up, so a node shared by two parents is refused as well
    // as a cycle.
    if (seen[i]) {
        error = Where("node", i) + " is reached twice";
        return false;
    }
    // Roots are at depth 0, so depth 64 still passes and 65 does not. This also bounds the
    // recursion.
    if (depth > GltfModelCodec::kMaxDepth) {
        error = "nodes are nested more than 64 deep";
        return false;
    }
    // Set before the children are visited; otherwise a node that is its own descendant would not
    // be caught here.
    seen[i] = true;
    const tinygltf::Node& node = model.nodes[i];
    ModelNode added;
    added.name = node.name.empty() ? Where("Node", i) : node.name;
    added.parent = parent;
    // A negative index means the node draws nothing and is kept as it is.
    if (node.mesh >= static_cast<int>(model.meshes.size())) {
        error = Where("node", i) + " draws a mesh that does not exist";
        return false;
    }
    added.mesh = node.mesh;
    ReadTransform(node, added);
    out.nodes.push_back(std::move(added));
    // The parent is passed on as an index, not a reference, because adding children can reallocate
    // `out.nodes`. It also puts each parent before its children in the list.
    const auto self = static_cast<int32_t>(out.nodes.size() - 1);
    for (const int child : node.children) {
        if (!AddNode(model, child, self, depth + 1, seen, out, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool GltfModelCodec::Read(const std::string& path, ModelData& out, std::string& error) {
    tinygltf::TinyGLTF loader;
    // Has to be set before loading, as the build leaves out the loader's own image decoder.
    loader.SetImageLoader(SkipImage, nullptr);
    tinygltf::Model model;
    std::string warning;
    // The comparison is case-sensitive, and a name that does not end in ".glb" is read as the JSON
    // form.
    const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    const bool loaded = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                               : loader.LoadASCIIFromFile(&model, &error, &warning, path);
    if (!loaded) {
        // The caller gets a reason even when the loader gives none.
        if (error.empty()) {
            error = "it is not a glTF file";
        }
        // Trailing newlines and spaces are cut so that the text can be placed inside a longer
        // message.
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) {
            error.pop_back();
        }
        return false;
    }
    ModelData result;
    for (const tinygltf::Material& material : model.materials) {
        result.materials.push_back(ReadMaterial(model, material));
    }
    for (size_t m = 0; m < model.meshes.size(); ++m) {
        ModelMesh mesh;
        mesh.name = model.meshes[m].name;
        for (size_t p = 0; p < model.meshes[m].primitives.size(); ++p) {
            ModelPart part;
            if (!ReadPart(model, model.meshes[m].primitives[p], part, error)) {
                // Completes the sentence that ReadPart began, as in "mesh 0 part 2 has no
                // positions".
                error = Where("mesh", m) + " " + Where("part", p) + " " + error;
                return false;
            }
            mesh.parts.push_back(std::move(part));
        }
        result.meshes.push_back(std::move(mesh));
    }
    // The default scene's roots, or else every node that is no one's child.
    std::vector<int> roots;
    // Without a default scene the first one is used. An index past the last scene leads to the
    // search for parentless nodes below.
    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (static_cast<size_t>(scene) < model.scenes.size()) {
        roots = model.scenes[static_cast<size_t>(scene)].nodes;
    } else {
        std::vector<bool> child(model.nodes.size(), false);
        for (const tinygltf::Node& node : model.nodes) {
            for (const int c : node.children) {
                // Bad child indices are passed over here; AddNode reports them when it reaches the
                // parent.
                if (c >= 0 && static_cast<size_t>(c) < child.size()) {
                    child[static_cast<size_t>(c)] = true;
                }
            }
        }
        for (size_t n = 0; n < child.size(); ++n) {
            if (!child[n]) {
                roots.push_back(static_cast<int>(n));
            }
        }
    }
    // Shared by all roots, so a node reachable from two of them is refused too.
    std::vector<bool> seen(model.nodes.size(), false);
    for (const int root : roots) {
        if (!AddNode(model, root, -1, 0, seen, result, error)) {
            return false;
        }
    }
    out = std::move(result);
    return true;
}

}  // namespace Engine
