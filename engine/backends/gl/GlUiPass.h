#pragma once
// Draws the frame's UI draw list over the 3D view: screen canvases in screen pixels, world
// canvases through the main camera. Consecutive quads of one canvas and one texture go in one
// draw call; quads are cut to their clip rectangles on the CPU, so clipping never splits a call.
// UI textures are uploaded when their version changes. In the steady state nothing is
// allocated: the vertex list, the batches and the buffers keep their size.

#include <cstdint>
#include <vector>

#include "engine/backends/gl/GlApi.h"
#include "engine/render/Matrix4.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class GlUiPass {
public:
    GlUiPass() = default;
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    /// Builds the program and buffers in the current context; false (logged) when it cannot.
    bool Initialise(const GlApi& gl);
    /// Deletes what Initialise and Draw made, while the context is still current.
    void Release();
    /// Draws `list` into the bound framebuffer of `width` x `height` pixels.
    void Draw(const UiDrawList& list, int32_t width, int32_t height);
    /// Draws the world runs of `list` (text in the scene) through `viewProjection`, into the
    /// bound framebuffer's current viewport, hidden by the scene's depth and writing none; the
    /// draw calls it took. Leaves the UI program bound.
    uint32_t DrawInScene(const UiDrawList& list, const Matrix4& viewProjection);
    /// The draw calls the last Draw took.
    uint32_t DrawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct GpuTexture {
        GLuint id = 0;
        uint64_t version = 0;
    };

    /// Builds and uploads the list's vertices and sets the state both kinds of draw share;
    /// false when there is nothing to draw.
    bool Prepare(const UiDrawList& list);
    void DrawBatch(const UiBatch& batch);
    void BuildVertices(const UiDrawList& list);
    void Upload();
    /// Binds the entry's texture, uploading it first when its version is newer.
    void BindTexture(UiTextureId id);
    void ForgetReleasedTextures();

    const GlApi* gl_ = nullptr;
    GLuint program_ = 0;
    GLint transform_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    size_t vertexCapacity_ = 0;  // quads the buffers hold
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiBatch> batches_;
    std::vector<GpuTexture> textures_;  // by UiTextureId
    uint32_t drawCalls_ = 0;
};

}  // namespace Engine
