#pragma once
// The OpenGL 3.3 core renderer: every enabled camera, in depth order, draws the enabled mesh
// renderers of the loaded scenes with diffuse lighting from the Light components (directional,
// point and spot) plus the ambient colour and fog of RenderSettings, lit in linear light and
// tone-mapped; then the UI's draw list over them (GlUiPass).
//
// Frames are drawn into the renderer's own framebuffer of the screen's size; EndFrame copies it
// to the window. So CaptureScreen always reads the last finished frame, whenever it is called.
// In the steady state a frame allocates nothing: the per-frame lists keep their storage.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backends/gl/GlApi.h"
#include "engine/backends/gl/GlMesh.h"
#include "engine/backends/gl/GlShadowPass.h"
#include "engine/backends/gl/GlUiPass.h"
#include "engine/math/Color.h"
#include "engine/render/Matrix4.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class Camera;
class Light;
class LineRenderer;
class TextRenderer;

class GlRenderer final : public Renderer {
public:
    static constexpr int32_t kMaxLights = 8;
    /// Wider spot cones are drawn at this angle: a cone of 180 degrees or more has no inside.
    static constexpr float kMaxSpotAngle = 179.0f;
    /// A spot's edge softens from this fraction of its half-angle outward.
    static constexpr float kSpotSoftStart = 0.8f;
    /// The most instances one draw call takes.
    static constexpr uint32_t kMaxInstances = 256;
    /// A model matrix and a colour.
    static constexpr uint32_t kInstanceFloats = 20;
    /// How often, in frames, textures and models that nothing names are freed.
    static constexpr uint32_t kSweepFrames = 120;
    /// The texture unit of the first shadow map.
    static constexpr int32_t kFirstShadowUnit = 1;
    /// The texture units of a material's normal and emission maps, after the shadow maps.
    static constexpr int32_t kNormalMapUnit = kFirstShadowUnit + GlShadowPass::kMaxShadows;
    static constexpr int32_t kEmissionMapUnit = kNormalMapUnit + 1;
    /// Textures are sampled with up to this much anisotropy where the driver offers it.
    static constexpr float kMaxAnisotropy = 8.0f;

    /// `loader` finds GL functions in the context current when Initialise runs.
    explicit GlRenderer(GlProcLoader loader);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool Initialise() override;
    void RenderFrame() override;
    void EndFrame() override;
    bool CaptureScreen(Image& out) override;
    const char* Name() const override { return "gl"; }
    uint32_t UiDrawCalls() const override { return ui_.DrawCalls(); }
    RenderStats SceneStats() const override { return stats_; }
    /// How opaque meshes are ordered from the next frame on (sorted unless asked otherwise).
    void SetDrawOrder(DrawOrder order) { drawOrder_ = order; }

    /// The context's version and renderer strings, once initialised.
    const std::string& DeviceDescription() const { return description_; }
    /// The anisotropy textures are sampled with: 1 when the driver has no anisotropic filtering.
    float Anisotropy() const { return anisotropy_; }

private:
    struct Uniforms {
        GLint model = -1;
        GLint viewProjection = -1;
        GLint normalMatrix = -1;
        GLint color = -1;
        GLint useTexture = -1;
        GLint texture = -1;
        GLint ambient = -1;
        GLint lightCount = -1;
        GLint lightPosition = -1;
        GLint lightColor = -1;
        GLint lightDirection = -1;
        GLint lightCone = -1;
        GLint eye = -1;
        GLint fogColor = -1;
        GLint fog = -1;
        GLint shadowMatrix = -1;
        GLint emission = -1;
        GLint instanced = -1;
        GLint alphaCutoff = -1;
        GLint twoSided = -1;
        GLint useNormalMap = -1;
        GLint useEmissionMap = -1;
    };
    struct DrawItem {
        const MeshRenderer* renderer;
        const GlMesh* mesh;
        /// nullptr: a built-in mesh, drawn with the renderer's own colour and texture.
        const GlMaterial* material;
        GLuint texture;
        /// Blended items only: from the camera, to draw the farthest first.
        float distanceSq;
        /// A mirroring scale: the triangles wind the other way.
        bool mirrored;
    };
    struct GlModelPart {
        GlMesh mesh;
        GlMaterial material;
    };
    /// A model file's meshes on the device; none when the file could not be read.
    struct GlModel {
        std::vector<std::vector<GlModelPart>> meshes;
        /// The texture cache's keys of the materials' textures.
        std::vector<std::string> textureKeys;
        bool warnedMissingMesh = false;
        bool referenced = false;
    };
    struct CachedTexture {
        GLuint id = 0;  ///< 0: the file could not be read
        bool referenced = false;
    };
    /// What the last draw left bound, so the next one switches only what differs.
    struct BoundState {
        GLuint texture = 0;
        GLuint normalTexture = 0;
        GLuint emissionTexture = 0;
        GLuint vertexArray = 0;
        bool mirrored = false;
        bool twoSided = false;
        bool valid = false;
    };

    bool CreateProgram();
    bool CreateMeshes();
    GlMesh UploadMesh(const MeshData& data);
    void ReleaseMesh(GlMesh& mesh);
    GlModel& ModelFor(const std::string& path);
    void ReleaseModel(GlModel& model);
    /// Every kSweepFrames frames, frees the models and textures no mesh renderer names.
    void ReleaseUnused();
    /// Calls `f(mesh, material)` for each part the renderer draws (material nullptr for a
    /// built-in mesh).
    template <class F>
    void ForEachPart(const MeshRenderer& renderer, F&& f);
    void GatherCasters();
    bool EnsureTarget(int32_t width, int32_t height);
    void DestroyTarget();
    void GatherLights();
    /// The shadow map slot of a light this frame, drawing its map; -1 for none.
    int32_t ShadowFor(const Light& light);
    void DrawCamera(const Camera& camera);
    void GatherDraws(const Camera& camera, const Matrix4& viewProjection, const Vector3& eye);
    /// With `batch`, runs of items that differ only in transform and colour are drawn as
    /// instances of one call (sorted order only).
    void DrawItems(const std::vector<DrawItem>& items, bool batch);
    static bool SameBatch(const DrawItem& a, const DrawItem& b);
    void DrawBatch(const std::vector<DrawItem>& items, size_t first, size_t end);
    /// Switches what differs from the last draw and sets the material's uniforms.
    void BindDrawState(const DrawItem& item);
    static Color ItemColor(const DrawItem& item);
    void DrawLines(const Camera& camera, const Vector3& eye);
    /// The text renderers the camera sees, after the opaque meshes and before blended ones.
    void DrawTexts(const Camera& camera, const Matrix4& viewProjection);
    void DrawMesh(const DrawItem& item);
    /// A texture under the content's textures/ folder; 0 (warned once) when it cannot be read.
    GLuint TextureFor(const std::string& path);
    /// The texture cached under `key`, read from `file` the first time; 0 when it cannot be.
    /// Colour images are sRGB; `linear` stores data such as normals as they are.
    GLuint LoadTexture(const std::string& key, const std::string& file, bool linear = false);
    /// The most anisotropy the driver offers, or 1 without the extension.
    float QueryAnisotropy() const;

    GlProcLoader loader_;
    GlApi gl_{};
    bool ready_ = false;
    std::string description_;
    float anisotropy_ = 1.0f;

    GLuint program_ = 0;
    Uniforms uniforms_;
    std::array<GlMesh, kMeshPrimitiveCount> meshes_{};
    /// Model matrices and colours of a batch's instances, kInstanceFloats each.
    GLuint instanceBuffer_ = 0;
    std::vector<float> instanceData_;
    /// Refilled for each line renderer as it is drawn.
    GlMesh lineMesh_{};
    MeshData lineScratch_;

    // The frame's own colour and depth target.
    GLuint framebuffer_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint depthBuffer_ = 0;
    int32_t targetWidth_ = 0;
    int32_t targetHeight_ = 0;

    std::unordered_map<std::string, CachedTexture> textures_;
    std::unordered_map<std::string, GlModel> models_;
    GlUiPass ui_;

    // Per-frame lists, reused.
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<LineRenderer*> lines_;
    std::vector<TextRenderer*> texts_;
    /// Refilled with the texts of each camera.
    UiDrawList textList_;
    std::vector<Light*> lights_;
    std::vector<GlCaster> casters_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> blended_;
    BoundState bound_;
    RenderStats stats_;
    uint32_t framesSinceSweep_ = 0;
    DrawOrder drawOrder_ = DrawOrder::Sorted;
    std::vector<uint8_t> rowScratch_;
    std::array<float, kMaxLights * 4> lightPositions_{};
    std::array<float, kMaxLights * 4> lightColors_{};
    std::array<float, kMaxLights * 4> lightDirections_{};
    std::array<float, kMaxLights * 4> lightCones_{};
    int32_t lightCount_ = 0;
    bool warnedLightLimit_ = false;
    bool warnedShadowLimit_ = false;
    GlShadowPass shadows_;
    Color ambient_{};
};

}  // namespace Engine
