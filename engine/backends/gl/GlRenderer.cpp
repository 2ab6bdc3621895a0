/*
 * Draws the scene with OpenGL into an offscreen target and copies that to the window. Initialise
 * must succeed first; a frame is then RenderFrame followed by EndFrame, and CaptureScreen reads
 * the same target back. RenderFrame collects the scene's components, drops unused assets, renders
 * shadow maps, sends lights and fog to the shader, then draws the cameras in depth order and the
 * UI last. Models and textures load on first use into caches keyed by path. bound_ remembers what
 * GL has bound so that repeated state is skipped, and code that changes bindings behind its back
 * must clear bound_.valid.
 */
#include "engine/backends/gl/GlRenderer.h"

#include "engine/backends/detail/LeakCheckPause.h"
#include "engine/backends/gl/detail/GlSceneShaders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshData.h"
#include "engine/render/ModelData.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/services/Screen.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {
namespace {

// Scale components this close to zero would make the normal matrix infinite.
float SafeInverse(float s) {
    // A scale of 0 gives about 1,000,000 and one of -1e-7 about -1,000,000: the sign is kept, so
    // the normals of a flattened, mirrored axis still point to the mirrored side.
    constexpr float kTiny = 1e-6f;
    if (std::fabs(s) < kTiny) {
        s = s < 0.0f ? -kTiny : kTiny;
    }
    return 1.0f / s;
}

// Authored colours are sRGB; the shader lights in linear light.
float DecodeSrgb(float c) {
    // The curve is a straight line near black and a power above it: 0.04 gives about 0.0031 and
    // 0.5 about 0.214. Negative input takes the straight branch, so pow gets no negative base;
    // values above 1 are not clamped.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Alpha passes through unchanged, because it is a blend weight and not an amount of light.
Color Linear(const Color& c) {
    return {DecodeSrgb(c.r), DecodeSrgb(c.g), DecodeSrgb(c.b), c.a};
}

// Empty when no runtime runs or its runtime has no content folder.
std::filesystem::path TextureRoot() {
    // Get() is reached only once Exists() has returned true. ModelFor takes the parent of the
    // returned path as the content folder, so the result has to stay exactly one level below
    // contentRoot.
    if (!Runtime::Exists() || Runtime::Get().Config().contentRoot.empty()) {
        return {};
    }
    return Runtime::Get().Config().contentRoot / "textures";
}

// Tangents follow the scene shader's instance attributes.
constexpr GLuint kTangentAttribute = 8;
// Appended to a texture's cache key when it is read as data (normals) rather than colours.
constexpr const char* kLinearKeySuffix = "#linear";

// Decides for the shadow and the camera passes alike: a blended part casts no shadow and is drawn
// after the opaque ones. A renderer alpha below 1 makes every part of its model blended, while a
// material's own base alpha counts only when its mode is Blend.
bool IsBlended(const MeshRenderer& renderer, const GlMaterial* material) {
    return renderer.color.a < 1.0f ||
           (material != nullptr && material->alphaMode == AlphaMode::Blend);
}

}  // namespace

// Only stores the loader. No GL function is called before Initialise, so a renderer can be made
// before a context is current.
GlRenderer::GlRenderer(GlProcLoader loader) : loader_(loader) {}

GlRenderer::~GlRenderer() {
    // ready_ turns true at the very end of Initialise, so past this test every function pointer is
    // loaded and the objects below exist.
    if (!ready_) {
        return;
    }
    // The context is still current: the window outlives its renderer.
    for (GlMesh& mesh : meshes_) {
        ReleaseMesh(mesh);
    }
    ReleaseMesh(lineMesh_);
    gl_.DeleteBuffers(1, &instanceBuffer_);
    for (auto& [path, model] : models_) {
        ReleaseModel(model);
    }
    for (auto& [key, texture] : textures_) {
        // An id of 0 is a remembered failure to load, with no GL object behind it.
        if (texture.id != 0) {
            gl_.DeleteTextures(1, &texture.id);
        }
    }
    ui_.Release();
    shadows_.Release();
    DestroyTarget();
    gl_.DeleteProgram(program_);
}

// The steps depend on their order: functions load before anything calls them, and the anisotropy
// is known before the first texture is made. ready_ is set only when all of them have worked;
// until then RenderFrame, EndFrame and CaptureScreen do nothing. A call after success returns true
// at once.
bool GlRenderer::Initialise() {
    if (ready_) {
        return true;
    }
    detail::LeakCheckPause pause;
    const char* missing = nullptr;
    if (loader_ == nullptr || !gl_.Load(loader_, &missing)) {
        Log::Error(std::string("OpenGL is missing a function the renderer needs: ") +
                   (missing != nullptr ? missing : "no loader"));
        return false;
    }
    const auto* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    const auto* device = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    description_ = std::string(version != nullptr ? version : "?") + " on " +
                   (device != nullptr ? device : "?");
    anisotropy_ = QueryAnisotropy();
    if (!CreateProgram() || !CreateMeshes() || !shadows_.Initialise(gl_) || !ui_.Initialise(gl_)) {
        return false;
    }
    if (!EnsureTarget(Screen::Width(), Screen::Height())) {
        return false;
    }
    // GL holds an error until it is read, so this one test catches what any setup call above has
    // raised.
    if (const GLenum error = gl_.GetError(); error != GL_NO_ERROR) {
        Log::Error("OpenGL reported error " + std::to_string(error) + " while setting up.");
        return false;
    }
    ready_ = true;
    Log::Info("Rendering with OpenGL " + description_);
    return true;
}

bool GlRenderer::CreateProgram() {
    program_ = gl_.BuildProgram(detail::kSceneVertexShader, detail::kSceneFragmentShader, "mesh");
    if (program_ == 0) {
        return false;
    }
    // A uniform that the linker dropped as unused gets location -1, which GL's uniform calls
    // ignore, so the locations need no check.
    Uniforms& u = uniforms_;
    u.model = gl_.GetUniformLocation(program_, "uModel");
    u.viewProjection = gl_.GetUniformLocation(program_, "uViewProjection");
    u.normalMatrix = gl_.GetUniformLocation(program_, "uNormalMatrix");
    u.color = gl_.GetUniformLocation(program_, "uColor");
    u.instanced = gl_.GetUniformLocation(program_, "uInstanced");
    u.useTexture = gl_.GetUniformLocation(program_, "uUseTexture");
    u.texture = gl_.GetUniformLocation(program_, "uTexture");
    u.ambient = gl_.GetUniformLocation(program_, "uAmbient");
    u.lightCount = gl_.GetUniformLocation(program_, "uLightCount");
    u.lightPosition = gl_.GetUniformLocation(program_, "uLightPosition");
    u.lightColor = gl_.GetUniformLocation(program_, "uLightColor");
    u.lightDirection = gl_.GetUniformLocation(program_, "uLightDirection");
    u.lightCone = gl_.GetUniformLocation(program_, "uLightCone");
    u.eye = gl_.GetUniformLocation(program_, "uEye");
    u.fogColor = gl_.GetUniformLocation(program_, "uFogColor");
    u.fog = gl_.GetUniformLocation(program_, "uFog");
    u.shadowMatrix = gl_.GetUniformLocation(program_, "uShadowMatrix");
    u.emission = gl_.GetUniformLocation(program_, "uEmission");
    u.alphaCutoff = gl_.GetUniformLocation(program_, "uAlphaCutoff");
    u.twoSided = gl_.GetUniformLocation(program_, "uTwoSided");
    u.useNormalMap = gl_.GetUniformLocation(program_, "uUseNormalMap");
    u.useEmissionMap = gl_.GetUniformLocation(program_, "uUseEmissionMap");
    // Uniform1i writes to the program in use, so this has to come before the sampler units are
    // set. The units stay with the program and are not sent again per frame.
    gl_.UseProgram(program_);
    gl_.Uniform1i(u.texture, 0);
    gl_.Uniform1i(gl_.GetUniformLocation(program_, "uNormalMap"), kNormalMapUnit);
    gl_.Uniform1i(gl_.GetUniformLocation(program_, "uEmissionMap"), kEmissionMapUnit);
    // Unit 0 is the mesh's texture; the shadow maps follow it.
    for (int32_t i = 0; i < GlShadowPass::kMaxShadows; ++i) {
        // uShadowMap0 reads unit kFirstShadowUnit, uShadowMap1 the next one, and so on.
        // RenderFrame passes the same first unit to BindMaps, so the two places must change
        // together.
        const std::string name = "uShadowMap" + std::to_string(i);
        gl_.Uniform1i(gl_.GetUniformLocation(program_, name.c_str()), kFirstShadowUnit + i);
    }
    return true;
}

bool GlRenderer::CreateMeshes() {
    // Never empty, so a plain draw of a mesh whose instance attributes are set up reads inside it.
    instanceData_.assign(static_cast<size_t>(kMaxInstances) * kInstanceFloats, 0.0f);
    // The instance buffer has to exist before the first UploadMesh, which records it in each
    // mesh's vertex array. Its size is settled here at kMaxInstances instances; DrawBatch only
    // overwrites the front of it.
    gl_.GenBuffers(1, &instanceBuffer_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                   instanceData_.data(), GL_STREAM_DRAW);
    for (int32_t i = 0; i < kMeshPrimitiveCount; ++i) {
        meshes_[static_cast<size_t>(i)] =
            UploadMesh(MeshData::Primitive(static_cast<MeshPrimitive>(i)));
    }
    // An empty mesh gives the lines a vertex array with the usual layout. DrawLines fills its two
    // buffers anew for each line.
    lineMesh_ = UploadMesh(MeshData{});
    return true;
}

// Records a mesh's whole layout in one vertex array: attributes 0 to 2 come from the interleaved
// vertices, 3 to 7 from the instance buffer and 8 from the tangents. VertexAttribPointer captures
// whichever buffer is bound to GL_ARRAY_BUFFER at that moment, so each group of calls must follow
// its own BindBuffer. Indices are 16-bit, so one mesh can address at most 65,536 vertices.
GlMesh GlRenderer::UploadMesh(const MeshData& data) {
    GlMesh mesh;
    gl_.GenVertexArrays(1, &mesh.vertexArray);
    gl_.BindVertexArray(mesh.vertexArray);
    gl_.GenBuffers(1, &mesh.vertexBuffer);
    gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    gl_.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
    gl_.GenBuffers(1, &mesh.indexBuffer);
    // The element buffer binding is part of the vertex array, so it is made while the array is
    // bound and left in place until the array is unbound.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei kStride = sizeof(MeshData::Vertex);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                            reinterpret_cast<const void*>(offsetof(MeshData::Vertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                            reinterpret_cast<const void*>(offsetof(MeshData::Vertex, normal)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride,
                            reinterpret_cast<const void*>(offsetof(MeshData::Vertex, uv)));
    // Tangents are used only when there is one for each vertex; a shorter buffer would be read
    // past its end. Without them attribute 8 stays disabled and yields the same constant for every
    // vertex.
    if (!data.tangents.empty() && data.tangents.size() == data.vertices.size()) {
        gl_.GenBuffers(1, &mesh.tangentBuffer);
        gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.tangentBuffer);
        gl_.BufferData(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(data.tangents.size() * sizeof(Vector4)),
                       data.tangents.data(), GL_STATIC_DRAW);
        gl_.EnableVertexAttribArray(kTangentAttribute);
        gl_.VertexAttribPointer(kTangentAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Vector4), nullptr);
    }
    // Every mesh reads its instances from the one instance buffer, refilled for each batch.
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
    // Five attributes of four floats make one instance: the matrix columns at byte offsets 0, 16,
    // 32 and 48, and the colour at 64. A divisor of 1 advances them once per instance instead of
    // once per vertex.
    for (GLuint i = 0; i < 5; ++i) {
        gl_.EnableVertexAttribArray(3 + i);
        gl_.VertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                reinterpret_cast<const void*>(i * 4 * sizeof(float)));
        gl_.VertexAttribDivisor(3 + i, 1);
    }
    gl_.BindVertexArray(0);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    for (const MeshData::Vertex& vertex : data.vertices) {
        mesh.radius = std::max(mesh.radius, vertex.position.Magnitude());
    }
    // Vertex array 0 is bound now, so the array that bound_ remembers no longer matches.
    bound_.valid = false;
    return mesh;
}

// The reset to defaults zeroes the names, so releasing the same mesh twice deletes only name 0,
// which GL ignores.
void GlRenderer::ReleaseMesh(GlMesh& mesh) {
    gl_.DeleteVertexArrays(1, &mesh.vertexArray);
    gl_.DeleteBuffers(1, &mesh.vertexBuffer);
    gl_.DeleteBuffers(1, &mesh.indexBuffer);
    if (mesh.tangentBuffer != 0) {
        gl_.DeleteBuffers(1, &mesh.tangentBuffer);
    }
    mesh = {};
}

// Returns the cached model or loads it. The entry is made before the file is read, so a model that
// fails to load stays cached without meshes and is not read again every frame. Casters and draw
// items keep pointers to its parts, so the part lists must not grow or shrink once this has
// returned, except through ReleaseUnused.
GlRenderer::GlModel& GlRenderer::ModelFor(const std::string& path) {
    if (const auto found = models_.find(path); found != models_.end()) {
        return found->second;
    }
    GlModel& model = models_[path];
    // With the content folder "content", TextureRoot gives "content/textures" and its parent is
    // "content" again. An empty TextureRoot stays empty, which the test below catches.
    const std::filesystem::path root = TextureRoot().parent_path();
    ModelData data;
    if (root.empty()) {
        Log::Error("Model '" + path + "' cannot be read: no content folder is set.");
        return model;
    }
    if (!ReadModelFile((root / path).string(), data)) {
        return model;
    }
    // Texture files are named from the model's folder; the key is their content path, so that
    // models naming the same image share one texture.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const auto texture = [&](const std::string& file, bool linear) {
        if (file.empty()) {
            return GLuint{0};
        }
        // For the model "models/car/car.gltf" the image "../paint.png" becomes "models/paint.png",
        // and its key "models/paint.png#linear" when it holds normals. The file is opened by the
        // path without the suffix.
        const std::string image = (folder / file).lexically_normal().generic_string();
        // The same image read as data is another texture than read as colours.
        const std::string key = linear ? image + kLinearKeySuffix : image;
        // ReleaseUnused marks these keys for as long as the model is in use. A key listed twice is
        // marked twice, with no other effect.
        model.textureKeys.push_back(key);
        return LoadTexture(key, (root / image).string(), linear);
    };
    for (ModelMesh& mesh : data.meshes) {
        std::vector<GlModelPart>& parts = model.meshes.emplace_back();
        for (ModelPart& part : mesh.parts) {
            GlModelPart& uploaded = parts.emplace_back();
            // A part whose material index is negative or past the end keeps GlMaterial's defaults:
            // white, opaque and without textures.
            const ModelMaterial* m =
                part.material >= 0 && static_cast<size_t>(part.material) < data.materials.size()
                    ? &data.materials[static_cast<size_t>(part.material)]
                    : nullptr;
            const bool normalMapped = m != nullptr && !m->normalTexture.empty();
            // Tangent-space normals need a tangent at every vertex. A normal-mapped part that
            // lacks a full set gets one computed here, before UploadMesh sends the vertices.
            if (normalMapped && part.mesh.tangents.size() != part.mesh.vertices.size()) {
                part.mesh.ComputeTangents();
            }
            uploaded.mesh = UploadMesh(part.mesh);
            if (m != nullptr) {
                GlMaterial& g = uploaded.material;
                g.texture = texture(m->baseTexture, false);
                g.normalTexture = normalMapped ? texture(m->normalTexture, true) : 0;
                g.emissionTexture = texture(m->emissionTexture, false);
                g.baseColor = m->baseColor;
                // Emission can be decoded once at load, since no renderer colour is multiplied
                // into it. baseColor stays sRGB until ItemColor has done its multiplication.
                g.emission = Linear(m->emission);
                g.alphaMode = m->alphaMode;
                g.alphaCutoff = m->alphaCutoff;
                g.twoSided = m->twoSided;
            }
        }
    }
    return model;
}

// Frees the geometry only. The textures stay in textures_, where another model may share them,
// until a sweep finds them unmarked.
void GlRenderer::ReleaseModel(GlModel& model) {
    for (std::vector<GlModelPart>& parts : model.meshes) {
        for (GlModelPart& part : parts) {
            ReleaseMesh(part.mesh);
        }
    }
    model.meshes.clear();
}

// Marks what the renderers use and deletes the rest, on every kSweepFrames-th call. Disabled
// renderers count as users too, so switching an object off does not throw its model and textures
// away.
void GlRenderer::ReleaseUnused() {
    if (++framesSinceSweep_ < kSweepFrames) {
        return;
    }
    framesSinceSweep_ = 0;
    for (auto& [key, texture] : textures_) {
        texture.referenced = false;
    }
    for (auto& [path, model] : models_) {
        model.referenced = false;
    }
    const auto mark = [this](const std::string& key) {
        if (const auto found = textures_.find(key); found != textures_.end()) {
            found->second.referenced = true;
        }
    };
    for (const MeshRenderer* renderer : renderers_) {
        if (!renderer->texture.empty()) {
            mark(renderer->texture);
        }
        if (!renderer->model.empty()) {
            if (const auto found = models_.find(renderer->model); found != models_.end()) {
                found->second.referenced = true;
            }
        }
    }
    // Models are swept before textures because each model that stays marks its own textures; the
    // other way round, textures still in use would be deleted.
    for (auto it = models_.begin(); it != models_.end();) {
        if (it->second.referenced) {
            for (const std::string& key : it->second.textureKeys) {
                mark(key);
            }
            ++it;
        } else {
            ReleaseModel(it->second);
            it = models_.erase(it);
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.referenced) {
            ++it;
            continue;
        }
        // Failed loads, with id 0, leave the cache here as well, so the next user of that key
        // tries the file again.
        if (it->second.id != 0) {
            gl_.DeleteTextures(1, &it->second.id);
        }
        it = textures_.erase(it);
    }
    // GL may give a deleted name to a new object, and a remembered name could then match the wrong
    // one.
    bound_.valid = false;
}

// Calls f with each mesh the renderer draws and its material. A built-in primitive passes null for
// the material, while a model part passes a real one even when the file named none. The shadow and
// camera passes both come through here, so they see the same parts.
template <class F>
void GlRenderer::ForEachPart(const MeshRenderer& renderer, F&& f) {
    if (renderer.model.empty()) {
        f(meshes_[GlMeshIndex(renderer.mesh)], nullptr);
        return;
    }
    GlModel& model = ModelFor(renderer.model);
    if (renderer.modelMesh < 0 || static_cast<size_t>(renderer.modelMesh) >= model.meshes.size()) {
        // A model without meshes is skipped without a message, since ModelFor has already dealt
        // with the failed file. A wrong mesh number is logged once for each cached model, not for
        // every light, camera and frame.
        if (!model.meshes.empty() && !model.warnedMissingMesh) {
            model.warnedMissingMesh = true;
            Log::Error("Model '" + renderer.model + "' has no mesh " +
                       std::to_string(renderer.modelMesh) + "; '" + renderer.Owner().name +
                       "' draws nothing.");
        }
        return;
    }
    for (const GlModelPart& part : model.meshes[static_cast<size_t>(renderer.modelMesh)]) {
        f(part.mesh, &part.material);
    }
}

// Builds one list per frame, shared by all lights. Camera layers and view are not consulted,
// because an object outside the view can still throw its shadow into it.
void GlRenderer::GatherCasters() {
    casters_.clear();
    for (const MeshRenderer* renderer : renderers_) {
        if (!renderer->Enabled()) {
            continue;
        }
        const Transform& t = renderer->GetTransform();
        const Vector3 position = t.Position();
        const Vector3 scale = t.LossyScale();
        const Matrix4 model = Matrix4::TRS(position, t.Rotation(), scale);
        ForEachPart(*renderer, [&](const GlMesh& mesh, const GlMaterial* material) {
            if (IsBlended(*renderer, material)) {
                return;
            }
            GlCaster& caster = casters_.emplace_back(
                GlCaster{&mesh, model, position, BoundingRadius(mesh, scale)});
            // An opaque part keeps the default cutoff of -1 and casts whole. With a cutoff of 0.5,
            // a base alpha of 0.8 and a renderer alpha of 1, caster.alpha is 0.8, so texels with
            // an alpha below 0.625 cast nothing.
            if (material != nullptr && material->alphaMode == AlphaMode::Cutout) {
                caster.alphaCutoff = material->alphaCutoff;
                caster.alpha = renderer->color.a * material->baseColor.a;
                caster.texture = material->texture;
            }
        });
    }
}

bool GlRenderer::EnsureTarget(int32_t width, int32_t height) {
    // This pause can sit inside the one held by Initialise or RenderFrame. The leak checker counts
    // its disables per thread, so the end of the inner scope does not switch checking on early.
    detail::LeakCheckPause pause;  // the driver compiles and caches state on first use
    // Renderbuffer storage has a fixed size, so any change of width or height rebuilds the colour
    // buffer, the depth buffer and the framebuffer together.
    if (framebuffer_ != 0 && width == targetWidth_ && height == targetHeight_) {
        return true;
    }
    DestroyTarget();
    gl_.GenRenderbuffers(1, &colorBuffer_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl_.GenRenderbuffers(1, &depthBuffer_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                colorBuffer_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                depthBuffer_);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Could not make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " frame buffer.");
        // This zeroes framebuffer_ again, so the next RenderFrame makes a new attempt, and
        // EndFrame and CaptureScreen return early until one succeeds.
        DestroyTarget();
        return false;
    }
    targetWidth_ = width;
    targetHeight_ = height;
    // A fresh target starts black rather than undefined.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void GlRenderer::DestroyTarget() {
    if (framebuffer_ != 0) {
        gl_.DeleteFramebuffers(1, &framebuffer_);
    }
    if (colorBuffer_ != 0) {
        gl_.DeleteRenderbuffers(1, &colorBuffer_);
    }
    if (depthBuffer_ != 0) {
        gl_.DeleteRenderbuffers(1, &depthBuffer_);
    }
    framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
    targetWidth_ = targetHeight_ = 0;
}

// Packs the enabled lights into four arrays with four floats to a light, the layout of the
// shader's vec4 arrays: light 2 starts at index 8. Shadow maps are rendered along the way through
// ShadowFor, so this changes GL state as well as filling the arrays.
void GlRenderer::GatherLights() {
    lights_.clear();
    SceneWorld::Get().FindAll<Light>(lights_);
    lightCount_ = 0;
    shadows_.Begin();
    for (const Light* light : lights_) {
        if (!light->Enabled()) {
            continue;
        }
        // Disabled lights were skipped above, so they take up none of the kMaxLights places.
        if (lightCount_ == kMaxLights) {
            if (!warnedLightLimit_) {
                warnedLightLimit_ = true;
                Log::Warning("More than " + std::to_string(kMaxLights) +
                             " lights are on; the renderer uses the first ones only.");
            }
            break;
        }
        const Transform& t = light->GetTransform();
        const size_t base = static_cast<size_t>(lightCount_) * 4;
        const bool positioned =
            light->lightType == LightType::Point || light->lightType == LightType::Spot;
        // A directional light has no place, so the first three floats hold the direction towards
        // it instead, and the type in the fourth tells the two cases apart. Any type other than
        // Point or Spot is sent as Directional.
        const Vector3 p = positioned ? t.Position() : -t.Forward();
        lightPositions_[base] = p.x;
        lightPositions_[base + 1] = p.y;
        lightPositions_[base + 2] = p.z;
        lightPositions_[base + 3] =
            static_cast<float>(positioned ? light->lightType : LightType::Directional);
        const Color c = Linear(light->color);
        lightColors_[base] = c.r * light->intensity;
        lightColors_[base + 1] = c.g * light->intensity;
        lightColors_[base + 2] = c.b * light->intensity;
        lightColors_[base + 3] = light->range;
        const Vector3 forward = t.Forward();
        lightDirections_[base] = forward.x;
        lightDirections_[base + 1] = forward.y;
        lightDirections_[base + 2] = forward.z;
        lightDirections_[base + 3] = 0.0f;
        // A non-finite angle becomes 0, so no NaN reaches the cosines. spotAngle is the full
        // opening: 60 degrees, where kMaxSpotAngle allows it, is halved to 30, whose cosine is
        // about 0.866. The second cosine belongs to that half angle times kSpotSoftStart.
        const float angle = std::isfinite(light->spotAngle) ? light->spotAngle : 0.0f;
        const float halfAngle = Mathf::Clamp(angle, 0.0f, kMaxSpotAngle) * 0.5f * Mathf::kDeg2Rad;
        lightCones_[base] = std::cos(halfAngle);
        lightCones_[base + 1] = std::cos(halfAngle * kSpotSoftStart);
        lightCones_[base + 2] = static_cast<float>(ShadowFor(*light));
        lightCones_[base + 3] = 0.0f;
        ++lightCount_;
    }
}

// Returns what is stored in the third cone value: the result of shadows_.Render, or -1 for a light
// without a shadow. Lights beyond kMaxShadows still shine, just without a shadow, and the warning
// is given once for the renderer's lifetime.
int32_t GlRenderer::ShadowFor(const Light& light) {
    if (!light.shadows) {
        return -1;
    }
    if (shadows_.Count() == GlShadowPass::kMaxShadows) {
        if (!warnedShadowLimit_) {
            warnedShadowLimit_ = true;
            Log::Warning(
                "More than " + std::to_string(GlShadowPass::kMaxShadows) +
                " lights cast shadows; the renderer gives shadows to the first ones only.");
        }
        return -1;
    }
    return shadows_.Render(light, casters_);
}

void GlRenderer::RenderFrame() {
    detail::LeakCheckPause pause;  // the driver compiles and caches state on first use
    if (!ready_ || !EnsureTarget(Screen::Width(), Screen::Height())) {
        return;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Viewport(0, 0, targetWidth_, targetHeight_);
    // Depth clears obey the depth mask, so writing has to be on before the clears below.
    gl_.DepthMask(GL_TRUE);
    stats_ = {};
    // EndFrame, the UI and the shadow pass change bindings outside bound_, so tracking starts
    // afresh every frame.
    bound_ = {};

    cameras_.clear();
    SceneWorld::Get().FindAll<Camera>(cameras_);
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(),
                                  [](const Camera* c) { return !c->Enabled(); }),
                   cameras_.end());
    // Insertion sort: stable (equal depths keep scene order) and allocation-free.
    for (size_t i = 1; i < cameras_.size(); ++i) {
        // Cameras with depths 2, 0 and 2 end up as 0, 2, 2, the equal ones in their old order. The
        // lowest depth is drawn first, so cameras with a higher one draw over it.
        Camera* camera = cameras_[i];
        size_t j = i;
        for (; j > 0 && cameras_[j - 1]->depth > camera->depth; --j) {
            cameras_[j] = cameras_[j - 1];
        }
        cameras_[j] = camera;
    }
    // Without an enabled camera the frame is black with the UI on it; shadows, lights and the
    // asset sweep are skipped.
    if (cameras_.empty()) {
        gl_.ClearColor(0, 0, 0, 1);
        gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ui_.Draw(UiDrawList::Frame(), targetWidth_, targetHeight_);
        return;
    }

    renderers_.clear();
    SceneWorld::Get().FindAll<MeshRenderer>(renderers_);
    lines_.clear();
    SceneWorld::Get().FindAll<LineRenderer>(lines_);
    texts_.clear();
    SceneWorld::Get().FindAll<TextRenderer>(texts_);
    // These three calls must keep their order. The sweep reads renderers_ and may delete models,
    // so it comes before GatherCasters takes pointers to their meshes; GatherLights then renders
    // casters_ into the shadow maps.
    ReleaseUnused();
    GatherCasters();
    GatherLights();
    const RenderSettings* settings = RenderSettings::Current();
    ambient_ =
        Linear(settings != nullptr ? settings->ambientColor : RenderSettings::kDefaultAmbient);

    stats_.shadowDrawCalls = shadows_.DrawCalls();
    // Rendering shadow maps switches framebuffer and program, so both are bound again here. The
    // uniform calls that follow write to whichever program is in use.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.UseProgram(program_);
    if (shadows_.Count() > 0) {
        gl_.UniformMatrix4fv(uniforms_.shadowMatrix, shadows_.Count(), GL_FALSE,
                             shadows_.Matrices());
        shadows_.BindMaps(GL_TEXTURE0 + static_cast<GLenum>(kFirstShadowUnit));
    }
    gl_.Uniform3f(uniforms_.ambient, ambient_.r, ambient_.g, ambient_.b);
    gl_.Uniform1i(uniforms_.lightCount, lightCount_);
    // Only the first lightCount_ entries belong to this frame; what lies behind them is left over
    // from earlier ones, so just that many are sent.
    if (lightCount_ > 0) {
        gl_.Uniform4fv(uniforms_.lightPosition, lightCount_, lightPositions_.data());
        gl_.Uniform4fv(uniforms_.lightColor, lightCount_, lightColors_.data());
        gl_.Uniform4fv(uniforms_.lightDirection, lightCount_, lightDirections_.data());
        gl_.Uniform4fv(uniforms_.lightCone, lightCount_, lightCones_.data());
    }
    // The third fog value is the switch: 1 with usable distances, 0 otherwise. A start or end that
    // is infinite or NaN turns the fog off instead of reaching the shader.
    if (settings != nullptr && settings->fog && std::isfinite(settings->fogStart) &&
        std::isfinite(settings->fogEnd)) {
        const Color fog = Linear(settings->fogColor);
        gl_.Uniform3f(uniforms_.fogColor, fog.r, fog.g, fog.b);
        gl_.Uniform3f(uniforms_.fog, settings->fogStart, settings->fogEnd, 1.0f);
    } else {
        gl_.Uniform3f(uniforms_.fog, 0.0f, 0.0f, 0.0f);
    }
    // Mesh textures are bound to whichever unit is active, so unit 0 must be the active one from
    // here on. BindDrawState returns to it after binding the other maps.
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    gl_.DepthFunc(GL_LESS);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const Camera* camera : cameras_) {
        DrawCamera(*camera);
    }
    stats_.textures = static_cast<uint32_t>(textures_.size());
    // The last camera leaves its own scissor box, viewport and winding behind; they are reset so
    // that the UI covers the whole target. Vertex array 0 keeps later index buffer bindings out of
    // the last mesh's array.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);
    gl_.FrontFace(GL_CCW);
    gl_.Viewport(0, 0, targetWidth_, targetHeight_);
    gl_.BindVertexArray(0);
    ui_.Draw(UiDrawList::Frame(), targetWidth_, targetHeight_);
}

void GlRenderer::DrawCamera(const Camera& camera) {
    const Rect rect = camera.PixelRect();
    // The edges are rounded, not the size, so that neighbouring cameras meet exactly. Halves of a
    // 101 pixel target end and begin at 50.5, which rounds to 51 for both: the left one is 51 wide
    // and the right one 50.
    const auto x = static_cast<GLint>(std::lround(rect.x));
    const auto y = static_cast<GLint>(std::lround(rect.y));
    const auto w = static_cast<GLsizei>(std::lround(rect.xMax())) - x;
    const auto h = static_cast<GLsizei>(std::lround(rect.yMax())) - y;
    if (w <= 0 || h <= 0) {
        return;
    }
    gl_.Viewport(x, y, w, h);
    // Clear ignores the viewport but obeys the scissor box. Without it one camera's clear would
    // wipe the areas of the others.
    gl_.Scissor(x, y, w, h);
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.DepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClear::Color: {
            const Color& c = camera.clearColor;
            gl_.ClearColor(c.r, c.g, c.b, c.a);
            gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // The colours of earlier cameras stay and this one draws over them. With None their depth
        // stays too, so what they drew nearer can still hide this camera's meshes.
        case CameraClear::Depth:
            gl_.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::None:
            break;
    }

    const Matrix4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    gl_.UniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, viewProjection.m);
    const Vector3 eye = camera.GetTransform().Position();
    gl_.Uniform3f(uniforms_.eye, eye.x, eye.y, eye.z);

    // This may load models and textures, which clears bound_.valid, so it runs before the first
    // draw of the camera.
    GatherDraws(camera, viewProjection, eye);
    // Opaque meshes first, with depth writes; blended ones after, farthest first.
    gl_.Enable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    if (drawOrder_ == DrawOrder::Sorted) {
        // Sorting brings items with equal state together, which saves state changes and gives
        // DrawItems longer runs to batch. Texture is the first key, so each texture is bound for
        // one stretch only. std::less is used for the materials because comparing unrelated
        // pointers with < is unspecified. The order among equal items does not matter, as the
        // depth test settles what is seen.
        std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.texture != b.texture) {
                return a.texture < b.texture;
            }
            if (a.mesh->vertexArray != b.mesh->vertexArray) {
                return a.mesh->vertexArray < b.mesh->vertexArray;
            }
            if (a.material != b.material) {
                return std::less<const GlMaterial*>()(a.material, b.material);
            }
            return a.mirrored < b.mirrored;
        });
    }
    DrawItems(opaque_, true);
    // Lines come after the opaque meshes, whose depth can hide them, and before the blended ones,
    // which then mix over them.
    DrawLines(camera, eye);
    DrawTexts(camera, viewProjection);
    if (!blended_.empty()) {
        std::sort(blended_.begin(), blended_.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distanceSq > b.distanceSq; });
        gl_.Enable(GL_BLEND);
        // Blended surfaces are tested against depth but do not write it, so one of them cannot cut
        // away another that is drawn later.
        gl_.DepthMask(GL_FALSE);
        DrawItems(blended_, false);
        gl_.DepthMask(GL_TRUE);
        gl_.Disable(GL_BLEND);
    }
}

void GlRenderer::GatherDraws(const Camera& camera, const Matrix4& viewProjection,
                             const Vector3& eye) {
    const Frustum frustum = Frustum::FromViewProjection(viewProjection);
    opaque_.clear();
    blended_.clear();
    for (const MeshRenderer* renderer : renderers_) {
        if (!renderer->Enabled() || !camera.DrawsLayer(renderer->Owner().Layer())) {
            continue;
        }
        const Transform& t = renderer->GetTransform();
        const Vector3 position = t.Position();
        const Vector3 scale = t.LossyScale();
        // The squared distance sorts the same way as the distance and saves a square root. It is
        // taken from the object's position, so all parts of one model share it.
        const float distanceSq = (position - eye).SqrMagnitude();
        // A mirroring scale turns the triangles' winding around.
        const int negatives =
            (scale.x < 0.0f ? 1 : 0) + (scale.y < 0.0f ? 1 : 0) + (scale.z < 0.0f ? 1 : 0);
        // A scale of (-1, 1, 1) mirrors the mesh and is flagged; (-1, -1, 1) amounts to a half
        // turn, keeps the winding and is not.
        const bool mirrored = negatives % 2 == 1;
        ForEachPart(*renderer, [&](const GlMesh& mesh, const GlMaterial* material) {
            // The mesh radius is measured from its origin, so the sphere sits at the object's
            // position and needs no rotation. A mesh of radius 2 at scale (1, -3, 2) is tested
            // with radius 6.
            if (!frustum.MayContainSphere(position, BoundingRadius(mesh, scale))) {
                ++stats_.culled;
                return;
            }
            // The cull test comes first, so a primitive's texture file is not read until the
            // object may be in view. A model part uses its material's texture and ignores the
            // renderer's.
            const GLuint texture = material != nullptr         ? material->texture
                                   : renderer->texture.empty() ? 0
                                                               : TextureFor(renderer->texture);
            const DrawItem item{renderer, &mesh, material, texture, distanceSq, mirrored};
            (IsBlended(*renderer, material) ? blended_ : opaque_).push_back(item);
        });
    }
}

void GlRenderer::DrawLines(const Camera& camera, const Vector3& eye) {
    bool drew = false;
    for (const LineRenderer* line : lines_) {
        if (!line->Enabled() || !camera.DrawsLayer(line->Owner().Layer())) {
            continue;
        }
        // lineScratch_ is refilled for each line and keeps its memory between them. A line that
        // yields no indices is skipped.
        line->BuildRibbon(eye, lineScratch_);
        if (lineScratch_.indices.empty()) {
            continue;
        }
        if (!drew) {
            // The ribbons are in world space, unlit and seen from both sides.
            drew = true;
            const Matrix4 identity;
            const float normalMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            gl_.UniformMatrix4fv(uniforms_.model, 1, GL_FALSE, identity.m);
            gl_.UniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, normalMatrix);
            // Texture and map flags are cleared, and the cutoff of -1 below switches the cutout
            // test off, as for a mesh without a material.
            gl_.Uniform1i(uniforms_.useTexture, 0);
            gl_.Uniform1i(uniforms_.useNormalMap, 0);
            gl_.Uniform1i(uniforms_.useEmissionMap, 0);
            gl_.Uniform1f(uniforms_.alphaCutoff, -1.0f);
            gl_.Uniform1i(uniforms_.twoSided, 1);
            gl_.Disable(GL_CULL_FACE);
            // With this array bound, the GL_ELEMENT_ARRAY_BUFFER upload below goes to the lines'
            // own index buffer. GL_ARRAY_BUFFER is not part of a vertex array's state, so the
            // vertex buffer is bound by name.
            gl_.BindVertexArray(lineMesh_.vertexArray);
        }
        gl_.BindBuffer(GL_ARRAY_BUFFER, lineMesh_.vertexBuffer);
        gl_.BufferData(
            GL_ARRAY_BUFFER,
            static_cast<GLsizeiptr>(lineScratch_.vertices.size() * sizeof(MeshData::Vertex)),
            lineScratch_.vertices.data(), GL_STREAM_DRAW);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(lineScratch_.indices.size() * sizeof(uint16_t)),
                       lineScratch_.indices.data(), GL_STREAM_DRAW);
        const Color c = Linear(line->color);
        // With a black surface colour the lights have nothing to reflect; the line's colour is
        // sent as emission instead, and only its alpha travels here.
        gl_.Uniform4f(uniforms_.color, 0.0f, 0.0f, 0.0f, c.a);
        gl_.Uniform3f(uniforms_.emission, c.r, c.g, c.b);
        if (c.a < 1.0f) {
            gl_.Enable(GL_BLEND);
        }
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(lineScratch_.indices.size()),
                         GL_UNSIGNED_SHORT, nullptr);
        gl_.Disable(GL_BLEND);
        ++stats_.drawCalls;
    }
    if (drew) {
        // Culling, the vertex array and the map flags no longer match bound_, so the next
        // BindDrawState has to set everything.
        bound_.valid = false;
    }
}

// Gathers the text this camera sees into one list and hands it to the UI pass in a single call.
// When there is none, GL state and bound_ stay as they were.
void GlRenderer::DrawTexts(const Camera& camera, const Matrix4& viewProjection) {
    textList_.Clear();
    for (TextRenderer* text : texts_) {
        if (text->Enabled() && camera.DrawsLayer(text->Owner().Layer())) {
            text->AppendTo(textList_);
        }
    }
    if (textList_.Quads().empty()) {
        return;
    }
    stats_.drawCalls += ui_.DrawInScene(textList_, viewProjection);
    // The UI pass left its own program and state; the meshes after it set theirs again.
    gl_.UseProgram(program_);
    gl_.DepthFunc(GL_LESS);
    gl_.Disable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bound_.valid = false;
}

// Splits the list into runs of neighbours that share their state. Items A, A, A, B give one
// instanced draw of three and one plain draw. Only neighbours are compared, so batching relies on
// the sorting in DrawCamera; blended items pass false and are drawn one by one, which keeps their
// order from far to near.
void GlRenderer::DrawItems(const std::vector<DrawItem>& items, bool batch) {
    const bool instancing = batch && drawOrder_ == DrawOrder::Sorted;
    for (size_t first = 0; first < items.size();) {
        size_t end = first + 1;
        // A run stops at kMaxInstances items, the number the instance buffer was made for; the
        // rest start a new run.
        while (instancing && end < items.size() && end - first < kMaxInstances &&
               SameBatch(items[first], items[end])) {
            ++end;
        }
        if (end - first > 1) {
            DrawBatch(items, first, end);
        } else {
            DrawMesh(items[first]);
        }
        first = end;
    }
}

// A batch sets its state once, from its first item, so everything BindDrawState uses has to be
// equal. Emission and cutoff are covered by comparing the material. Transform and colour may
// differ, since they travel with each instance.
bool GlRenderer::SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.texture == b.texture && a.mesh == b.mesh && a.material == b.material &&
           a.mirrored == b.mirrored;
}

void GlRenderer::DrawBatch(const std::vector<DrawItem>& items, size_t first, size_t end) {
    BindDrawState(items[first]);
    float* out = instanceData_.data();
    for (size_t i = first; i < end; ++i) {
        const Transform& t = items[i].renderer->GetTransform();
        const Matrix4 model = Matrix4::TRS(t.Position(), t.Rotation(), t.LossyScale());
        // The matrix fills floats 0 to 15 and the colour 16 to 19, which must match the offsets of
        // attributes 3 to 7 in UploadMesh.
        std::memcpy(out, model.m, sizeof(model.m));
        const Color c = ItemColor(items[i]);
        out[16] = c.r;
        out[17] = c.g;
        out[18] = c.b;
        out[19] = c.a;
        out += kInstanceFloats;
    }
    const auto count = static_cast<GLsizei>(end - first);
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Only the part in use is overwritten; the buffer keeps its storage, so the vertex arrays that
    // refer to it stay valid.
    gl_.BufferSubData(
        GL_ARRAY_BUFFER, 0,
        static_cast<GLsizeiptr>(static_cast<size_t>(count) * kInstanceFloats * sizeof(float)),
        instanceData_.data());
    gl_.Uniform1i(uniforms_.instanced, 1);
    gl_.DrawElementsInstanced(GL_TRIANGLES, items[first].mesh->indexCount, GL_UNSIGNED_SHORT,
                              nullptr, count);
    // DrawMesh and DrawLines count on this flag being 0 and do not set it themselves, so it goes
    // back straight after the draw.
    gl_.Uniform1i(uniforms_.instanced, 0);
    ++stats_.drawCalls;
    stats_.instances += static_cast<uint32_t>(count);
}

Color GlRenderer::ItemColor(const DrawItem& item) {
    const Color& own = item.renderer->color;
    const Color base = item.material != nullptr ? item.material->baseColor : Color::White();
    return Linear({own.r * base.r, own.g * base.g, own.b * base.b, own.a * base.a});
}

// Sets the state the item needs and skips what bound_ says is already in place. After this call
// bound_ describes the item, so the program's own transform and colour are all that is left for
// the caller to send.
void GlRenderer::BindDrawState(const DrawItem& item) {
    // In scene order every draw sets its state afresh, as a renderer that tracks nothing would.
    const bool track = bound_.valid && drawOrder_ == DrawOrder::Sorted;
    const bool twoSided = item.material != nullptr && item.material->twoSided;
    if (!track || bound_.twoSided != twoSided) {
        if (twoSided) {
            gl_.Disable(GL_CULL_FACE);
        } else {
            gl_.Enable(GL_CULL_FACE);
        }
        gl_.Uniform1i(uniforms_.twoSided, twoSided ? 1 : 0);
        ++stats_.stateChanges;
    }
    if (!track || bound_.mirrored != item.mirrored) {
        gl_.FrontFace(item.mirrored ? GL_CW : GL_CCW);
        ++stats_.stateChanges;
    }
    if (!track || bound_.texture != item.texture) {
        gl_.Uniform1i(uniforms_.useTexture, item.texture != 0 ? 1 : 0);
        gl_.BindTexture(GL_TEXTURE_2D, item.texture);
        ++stats_.stateChanges;
    }
    if (!track || bound_.vertexArray != item.mesh->vertexArray) {
        gl_.BindVertexArray(item.mesh->vertexArray);
        ++stats_.stateChanges;
    }
    // An item without a material takes GlMaterial's defaults: no maps, black emission and no
    // cutout.
    const GlMaterial none;
    const GlMaterial& material = item.material != nullptr ? *item.material : none;
    const auto bindMap = [&](GLuint texture, GLuint bound, GLint use, int32_t unit) {
        if (track && bound == texture) {
            return;
        }
        // For texture 0 only the shader's flag is cleared, and the unit keeps whatever it held.
        // After a real bind unit 0 is made active again, because the mesh texture is bound without
        // choosing a unit.
        gl_.Uniform1i(use, texture != 0 ? 1 : 0);
        if (texture != 0) {
            gl_.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            gl_.BindTexture(GL_TEXTURE_2D, texture);
            gl_.ActiveTexture(GL_TEXTURE0);
        }
        // Clearing the flag again for a mesh without maps binds nothing.
        if (texture != 0 || bound != texture) {
            ++stats_.stateChanges;
        }
    };
    bindMap(material.normalTexture, bound_.normalTexture, uniforms_.useNormalMap, kNormalMapUnit);
    bindMap(material.emissionTexture, bound_.emissionTexture, uniforms_.useEmissionMap,
            kEmissionMapUnit);
    bound_ = {item.texture,
              material.normalTexture,
              material.emissionTexture,
              item.mesh->vertexArray,
              item.mirrored,
              twoSided,
              true};

    // bound_ holds neither of these two values, so they are sent for every item.
    gl_.Uniform3f(uniforms_.emission, material.emission.r, material.emission.g,
                  material.emission.b);
    gl_.Uniform1f(uniforms_.alphaCutoff,
                  material.alphaMode == AlphaMode::Cutout ? material.alphaCutoff : -1.0f);
}

void GlRenderer::DrawMesh(const DrawItem& item) {
    BindDrawState(item);
    const Transform& t = item.renderer->GetTransform();
    const Quaternion rotation = t.Rotation();
    const Vector3 scale = t.LossyScale();
    const Matrix4 model = Matrix4::TRS(t.Position(), rotation, scale);
    // Normals go through the inverse transpose, which for rotation * scale is rotation * 1/scale.
    const Matrix4 r = Matrix4::Rotation(rotation);
    // Each column of the rotation is divided by the scale of its axis: a scale of (2, 1, 1) halves
    // the first column. GL reads the nine floats column by column, hence column * 3 + row below.
    const float inv[3] = {SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)};
    float normalMatrix[9];
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            normalMatrix[column * 3 + row] = r.At(row, column) * inv[column];
        }
    }
    const Color c = ItemColor(item);
    gl_.Uniform4f(uniforms_.color, c.r, c.g, c.b, c.a);
    gl_.UniformMatrix4fv(uniforms_.model, 1, GL_FALSE, model.m);
    gl_.UniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, normalMatrix);
    gl_.DrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
}

// Finds the texture of a built-in mesh, with the path taken from the "textures" folder. Failures
// are cached as 0 too, so each is warned about once and not on every frame, for as long as some
// renderer keeps the entry in use.
GLuint GlRenderer::TextureFor(const std::string& path) {
    if (const auto found = textures_.find(path); found != textures_.end()) {
        return found->second.id;
    }
    const std::filesystem::path root = TextureRoot();
    if (root.empty()) {
        Log::Warning("Texture '" + path +
                     "' cannot be read: no content folder is set; drawing the plain colour.");
        textures_.emplace(path, CachedTexture{});
        return 0;
    }
    const std::string file = (root / path).string();
    const GLuint texture = LoadTexture(path, file);
    if (texture == 0) {
        Log::Warning("Texture '" + path + "' could not be read from " + file +
                     "; drawing the plain colour.");
    }
    return texture;
}

float GlRenderer::QueryAnisotropy() const {
    GLint count = 0;
    // Core profiles list their extensions one at a time through GetStringi, so the loop asks by
    // index and stops at the first match.
    gl_.GetIntegerv(GL_NUM_EXTENSIONS, &count);
    bool offered = false;
    for (GLint i = 0; i < count && !offered; ++i) {
        const auto* name =
            reinterpret_cast<const char*>(gl_.GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        offered = name != nullptr && (std::strcmp(name, "GL_EXT_texture_filter_anisotropic") == 0 ||
                                      std::strcmp(name, "GL_ARB_texture_filter_anisotropic") == 0);
    }
    // The query below is known to GL only with the extension. Asking without it would raise an
    // error, which Initialise would then report as a failed setup.
    if (!offered) {
        return 1.0f;
    }
    GLfloat most = 1.0f;
    gl_.GetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &most);
    // The driver's limit is held between 1 and kMaxAnisotropy. A result of 1 means no anisotropic
    // filtering, and LoadTexture then leaves the parameter alone.
    return std::isfinite(most) ? std::clamp(most, 1.0f, kMaxAnisotropy) : 1.0f;
}

// Returns the texture cached under key, or reads the file and uploads it. A file that cannot be
// read is stored as 0, which draws as no texture and keeps later calls from opening the file
// again.
GLuint GlRenderer::LoadTexture(const std::string& key, const std::string& file, bool linear) {
    if (const auto found = textures_.find(key); found != textures_.end()) {
        return found->second.id;
    }
    Image image;
    GLuint texture = 0;
    if (ReadImageFile(file, image)) {
        // GL's first row is the bottom one; image files start at the top.
        const size_t rowBytes = static_cast<size_t>(image.width) * 4u;
        rowScratch_.resize(image.rgba.size());
        // Rows are copied in reverse: for an image of height 4, row 0 of the upload is image row 3
        // and row 3 is image row 0.
        for (int32_t row = 0; row < image.height; ++row) {
            std::memcpy(rowScratch_.data() + static_cast<size_t>(row) * rowBytes,
                        image.rgba.data() + static_cast<size_t>(image.height - 1 - row) * rowBytes,
                        rowBytes);
        }
        gl_.GenTextures(1, &texture);
        gl_.BindTexture(GL_TEXTURE_2D, texture);
        // The bind above replaced the mesh texture on the active unit, so the next draw must bind
        // its own again.
        bound_.valid = false;
        gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // GL_SRGB8_ALPHA8 has the hardware decode colours to linear light when sampling. Normals
        // are plain numbers that decoding would bend, so they are stored as GL_RGBA8.
        gl_.TexImage2D(GL_TEXTURE_2D, 0, linear ? GL_RGBA8 : GL_SRGB8_ALPHA8, image.width,
                       image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rowScratch_.data());
        gl_.GenerateMipmap(GL_TEXTURE_2D);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        if (anisotropy_ > 1.0f) {
            // Surfaces seen at a slant (floors, long walls) stay sharp along their length.
            gl_.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, anisotropy_);
        }
    }
    textures_.emplace(key, CachedTexture{texture, true});
    return texture;
}

void GlRenderer::EndFrame() {
    detail::LeakCheckPause pause;  // the driver compiles and caches state on first use
    if (!ready_ || framebuffer_ == 0) {
        return;
    }
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor box would clip the copy too. Source and destination have the same size, so
    // pixels go over one to one and GL_NEAREST loses nothing. The window's buffers are not swapped
    // here.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, targetWidth_, targetHeight_,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads the offscreen target and not the window, so it gives the same picture before and after
// EndFrame. `out` is resized and written before the error test at the end, so its content counts
// only when true is returned.
bool GlRenderer::CaptureScreen(Image& out) {
    if (!ready_ || framebuffer_ == 0) {
        return false;
    }
    out.width = targetWidth_;
    out.height = targetHeight_;
    const size_t rowBytes = static_cast<size_t>(targetWidth_) * 4u;
    out.rgba.resize(rowBytes * static_cast<size_t>(targetHeight_));
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_.ReadBuffer(GL_COLOR_ATTACHMENT0);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, targetWidth_, targetHeight_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first; images are stored top-down.
    rowScratch_.resize(rowBytes);
    // Rows trade places from both ends inwards: of 5 rows, 0 swaps with 4, 1 with 3, and row 2
    // stays. One row of scratch space is enough for that.
    for (int32_t top = 0, bottom = targetHeight_ - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = out.rgba.data() + static_cast<size_t>(top) * rowBytes;
        uint8_t* b = out.rgba.data() + static_cast<size_t>(bottom) * rowBytes;
        std::memcpy(rowScratch_.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, rowScratch_.data(), rowBytes);
    }
    // The framebuffer's alpha is whatever blending left there; a screenshot is opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4) {
        out.rgba[i] = 255;
    }
    // GL keeps an error until it is asked for, so one reported here may also come from a call made
    // earlier in the frame.
    if (const GLenum error = gl_.GetError(); error != GL_NO_ERROR) {
        Log::Error("OpenGL reported error " + std::to_string(error) + " reading the screen.");
        return false;
    }
    return true;
}

}  // namespace Engine
