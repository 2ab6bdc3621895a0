/*
 * Turns a UI draw list into clipped, textured quads in one shared vertex buffer and draws them
 * batch by batch with blending. Draw and DrawInScene both start with Prepare, which drops textures
 * whose pixels are gone, takes the list's batches, rebuilds the vertices and uploads them.
 * BuildVertices rewrites the batches in place, so from then on they index the quads that survived
 * clipping, not those of the list. DrawBatch then binds one texture and draws one range of
 * indices. Initialise has to come first; textures are made when a batch first needs them.
 */
#include "engine/backends/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Matrix4.h"
#include "engine/ui/UiTextures.h"

namespace Engine {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

// The vertex colour tints the texture, so a quad that samples white shows its own colour
// unchanged.
constexpr const char* kFragmentShader = R"(#version 330 core
precision highp float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Counted in quads: 256 make room for 1024 vertices and 1536 indices.
constexpr size_t kFirstCapacity = 256;

// Screen pixels, origin top-left and y down, to clip space.
Matrix4 ScreenTransform(int32_t width, int32_t height) {
    // At 800 x 600, x = 400 lands on 0, y = 0 on 1 and y = 600 on -1. Sizes below 1 count as 1, so
    // an empty window does not divide by zero.
    Matrix4 m;
    m.At(0, 0) = 2.0f / static_cast<float>(std::max(width, 1));
    m.At(1, 1) = -2.0f / static_cast<float>(std::max(height, 1));
    m.At(0, 3) = -1.0f;
    m.At(1, 3) = 1.0f;
    return m;
}

// The part of a quad inside its clip, with its texture coordinates cut to match. False when
// nothing of it is left.
bool Cut(const UiQuad& quad, Rect& rect, Rect& uv) {
    rect = quad.rect;
    uv = quad.uv;
    // A negative clip width marks a quad that is not clipped. A width of 0 is a real, empty clip
    // and drops the quad.
    if (quad.clip.width < 0.0f) {
        return true;
    }
    const float x0 = std::max(rect.xMin(), quad.clip.xMin());
    const float x1 = std::min(rect.xMax(), quad.clip.xMax());
    const float y0 = std::max(rect.yMin(), quad.clip.yMin());
    const float y1 = std::min(rect.yMax(), quad.clip.yMax());
    // Edges that merely touch leave nothing. The negated form also drops the quad when a compared
    // value is NaN.
    if (!(x0 < x1) || !(y0 < y1)) {
        return false;
    }
    // Scales the texture coordinates by the share that is kept: a quad 0 to 100 wide with u from 0
    // to 1, cut to 25 to 75, gets u = 0.25 and width 0.5. It needs the uncut rect, so rect is
    // replaced only afterwards.
    if (rect.width != 0.0f && rect.height != 0.0f) {
        const float du = uv.width / rect.width;
        const float dv = uv.height / rect.height;
        uv = {uv.x + (x0 - rect.x) * du, uv.y + (y0 - rect.y) * dv, (x1 - x0) * du, (y1 - y0) * dv};
    }
    rect = Rect::MinMax(x0, y0, x1, y1);
    return true;
}

}  // namespace

// Keeps a pointer to gl, which must stay valid until Release clears it.
bool GlUiPass::Initialise(const GlApi& gl) {
    gl_ = &gl;
    program_ = gl.BuildProgram(kVertexShader, kFragmentShader, "UI");
    if (program_ == 0) {
        return false;
    }
    transform_ = gl.GetUniformLocation(program_, "uTransform");
    gl.UseProgram(program_);
    gl.Uniform1i(gl.GetUniformLocation(program_, "uTexture"), 0);

    gl.GenVertexArrays(1, &vertexArray_);
    gl.BindVertexArray(vertexArray_);
    gl.GenBuffers(1, &vertexBuffer_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl.GenBuffers(1, &indexBuffer_);
    // The vertex array remembers this binding, so it must be made while the array is bound. The
    // vertex buffer is captured separately, by each VertexAttribPointer call below.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei kStride = sizeof(Vertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                           reinterpret_cast<const void*>(offsetof(Vertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                           reinterpret_cast<const void*>(offsetof(Vertex, u)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                           reinterpret_cast<const void*>(offsetof(Vertex, r)));
    // Unbound so that a later element buffer binding elsewhere does not replace the one stored
    // here.
    gl.BindVertexArray(0);
    return true;
}

// Clearing gl_ at the end makes a second call do nothing and makes Prepare refuse to draw.
void GlUiPass::Release() {
    if (gl_ == nullptr) {
        return;
    }
    for (GpuTexture& texture : textures_) {
        if (texture.id != 0) {
            gl_->DeleteTextures(1, &texture.id);
        }
    }
    textures_.clear();
    gl_->DeleteBuffers(1, &vertexBuffer_);
    gl_->DeleteBuffers(1, &indexBuffer_);
    gl_->DeleteVertexArrays(1, &vertexArray_);
    gl_->DeleteProgram(program_);
    gl_ = nullptr;
}

void GlUiPass::BuildVertices(const UiDrawList& list) {
    vertices_.clear();
    const std::span<const UiQuad> quads = list.Quads();
    // Each batch is renumbered to the vertex quads it keeps after clipping.
    for (UiBatch& batch : batches_) {
        const auto first = static_cast<uint32_t>(vertices_.size() / 4);
        Vector2 white;
        UiTextures::WhiteTexel(batch.texture, white);
        for (uint32_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
            Rect rect;
            Rect uv;
            if (!Cut(quads[q], rect, uv)) {
                continue;
            }
            // A batch can hold quads of another texture. A zero-size uv puts all four corners on
            // one texel of the batch's own texture, which gives an even colour without a second
            // bind.
            if (quads[q].texture != batch.texture) {
                uv = {white.x, white.y, 0.0f, 0.0f};  // a plain quad in a page's call
            }
            const Color& c = quads[q].color;
            // Corners go top-left, top-right, bottom-right, bottom-left; the index pattern in
            // Upload depends on this order.
            vertices_.push_back(
                {rect.xMin(), rect.yMin(), uv.xMin(), uv.yMin(), c.r, c.g, c.b, c.a});
            vertices_.push_back(
                {rect.xMax(), rect.yMin(), uv.xMax(), uv.yMin(), c.r, c.g, c.b, c.a});
            vertices_.push_back(
                {rect.xMax(), rect.yMax(), uv.xMax(), uv.yMax(), c.r, c.g, c.b, c.a});
            vertices_.push_back(
                {rect.xMin(), rect.yMax(), uv.xMin(), uv.yMax(), c.r, c.g, c.b, c.a});
        }
        // If a batch of four loses one quad, its count becomes 3 and the next batch starts at 3,
        // not 4. A batch clipped away whole keeps a count of 0, which the draw loops skip.
        batch.firstQuad = first;
        batch.quadCount = static_cast<uint32_t>(vertices_.size() / 4) - first;
    }
}

void GlUiPass::Upload() {
    const GlApi& gl = *gl_;
    const size_t quads = vertices_.size() / 4;
    gl.BindVertexArray(vertexArray_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (quads > vertexCapacity_) {
        // Doubling keeps reallocation rare: 300 quads at first reserve 300, and 301 later reserve
        // 600. The capacity never shrinks.
        vertexCapacity_ = std::max({quads, vertexCapacity_ * 2, kFirstCapacity});
        gl.BufferData(GL_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(vertexCapacity_ * 4 * sizeof(Vertex)), nullptr,
                      GL_DYNAMIC_DRAW);
        // The indices follow the same pattern whatever is drawn, so they are rebuilt only when the
        // capacity grows. Quad 1 gets 4, 5, 6, 6, 7, 4: two triangles that share a diagonal.
        indices_.resize(vertexCapacity_ * 6);
        for (size_t q = 0; q < vertexCapacity_; ++q) {
            const auto base = static_cast<uint32_t>(q * 4);
            const uint32_t corners[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
            std::copy(corners, corners + 6, indices_.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                      GL_STATIC_DRAW);
    }
    // Rewrites only the front of the buffer; what lies behind it is old data that no batch refers
    // to.
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data());
}

void GlUiPass::BindTexture(UiTextureId id) {
    const GlApi& gl = *gl_;
    const Image* pixels = UiTextures::Pixels(id);
    // An entry without pixels is drawn with the white texture, so the quad shows as its plain
    // colour. Both id and pixels change, so the lookups below concern the white entry.
    if (pixels == nullptr || pixels->Empty()) {
        id = kUiWhiteTexture;
        pixels = UiTextures::Pixels(id);
    }
    if (id >= textures_.size()) {
        textures_.resize(id + 1);
    }
    // Taken after the resize, which may move the elements.
    GpuTexture& texture = textures_[id];
    if (texture.id == 0) {
        gl.GenTextures(1, &texture.id);
        gl.BindTexture(GL_TEXTURE_2D, texture.id);
        // Only level 0 is ever uploaded, so the filter must not use mipmaps; the default one would
        // leave the texture incomplete.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        gl.BindTexture(GL_TEXTURE_2D, texture.id);
    }
    const uint64_t version = UiTextures::Version(id);
    // A new entry holds version 0, so its first upload relies on the source's version being
    // something else. The image may change size between versions, since TexImage2D replaces the
    // storage.
    if (texture.version != version) {
        // Rows go up top row first, so v = 0 (the image's top) is the texture's first row.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels->width, pixels->height, 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, pixels->rgba.data());
        texture.version = version;
    }
}

// Looks for GPU textures whose source pixels are gone. Resetting the entry, version included, lets
// a reused id start afresh, while the other ids keep their places.
void GlUiPass::ForgetReleasedTextures() {
    for (size_t id = 0; id < textures_.size(); ++id) {
        GpuTexture& texture = textures_[id];
        if (texture.id != 0 && UiTextures::Pixels(static_cast<UiTextureId>(id)) == nullptr) {
            gl_->DeleteTextures(1, &texture.id);
            texture = GpuTexture{};
        }
    }
}

bool GlUiPass::Prepare(const UiDrawList& list) {
    if (gl_ == nullptr) {
        return false;
    }
    ForgetReleasedTextures();
    list.Batches(batches_);
    BuildVertices(list);
    // Leaves before any drawing state is set, so callers can return without restoring anything.
    if (vertices_.empty()) {
        return false;
    }
    const GlApi& gl = *gl_;
    Upload();
    gl.UseProgram(program_);
    gl.ActiveTexture(GL_TEXTURE0);
    // Neither caller turns culling back on, so whatever is drawn next must set it for itself.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The quads test depth at most and never write it, so overlapping ones layer in draw order.
    gl.DepthMask(GL_FALSE);
    return true;
}

void GlUiPass::DrawBatch(const UiBatch& batch) {
    BindTexture(batch.texture);
    // The last argument is an offset in bytes: firstQuad = 3 gives 3 * 6 * 4 = 72. Widening before
    // multiplying keeps large offsets from overflowing 32 bits.
    gl_->DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                      reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstQuad) * 6 *
                                                    sizeof(uint32_t)));
    ++drawCalls_;
}

void GlUiPass::Draw(const UiDrawList& list, int32_t width, int32_t height) {
    drawCalls_ = 0;
    if (!Prepare(list)) {
        return;
    }
    const GlApi& gl = *gl_;
    gl.Disable(GL_SCISSOR_TEST);
    const Matrix4 screen = ScreenTransform(width, height);
    const std::span<const UiCanvasRun> runs = list.Runs();
    // Matches no real run, so the first batch drawn always sets the viewport, depth test and
    // transform.
    uint32_t currentRun = UINT32_MAX;
    bool runDrawn = false;
    for (const UiBatch& batch : batches_) {
        if (batch.quadCount == 0) {
            continue;
        }
        if (batch.run != currentRun) {
            currentRun = batch.run;
            const Matrix4* world = runs[batch.run].world;
            const Camera* camera = world != nullptr ? Camera::Main() : nullptr;
            // Remembered for the run's later batches, which skip this block.
            runDrawn = world == nullptr || camera != nullptr;
            if (world == nullptr) {
                gl.Viewport(0, 0, width, height);
                gl.Disable(GL_DEPTH_TEST);
                gl.UniformMatrix4fv(transform_, 1, GL_FALSE, screen.m);
            } else if (camera != nullptr) {
                // World canvases sit in the scene: the scene's depth hides what is behind it.
                const Rect rect = camera->PixelRect();
                // Rounds the edges rather than the size, so neighbouring views meet without a gap:
                // 100.4 to 200.6 becomes 100 to 201, a width of 101.
                const auto x = static_cast<GLint>(std::lround(rect.x));
                const auto y = static_cast<GLint>(std::lround(rect.y));
                gl.Viewport(x, y, static_cast<GLsizei>(std::lround(rect.xMax())) - x,
                            static_cast<GLsizei>(std::lround(rect.yMax())) - y);
                gl.Enable(GL_DEPTH_TEST);
                gl.DepthFunc(GL_LEQUAL);
                const Matrix4 transform =
                    camera->ProjectionMatrix() * camera->ViewMatrix() * *world;
                gl.UniformMatrix4fv(transform_, 1, GL_FALSE, transform.m);
            }
        }
        if (!runDrawn) {
            continue;  // a world canvas with no main camera to see it
        }
        DrawBatch(batch);
    }
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
    // The last run may have left a camera's viewport behind.
    gl.Viewport(0, 0, width, height);
    gl.BindVertexArray(0);
}

uint32_t GlUiPass::DrawInScene(const UiDrawList& list, const Matrix4& viewProjection) {
    const uint32_t before = drawCalls_;
    if (!Prepare(list)) {
        return 0;
    }
    const GlApi& gl = *gl_;
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    const std::span<const UiCanvasRun> runs = list.Runs();
    uint32_t currentRun = UINT32_MAX;
    for (const UiBatch& batch : batches_) {
        // Prepare uploads the screen runs too, but they are passed over here; Draw handles them
        // with its pixel transform.
        if (batch.quadCount == 0 || runs[batch.run].world == nullptr) {
            continue;
        }
        if (batch.run != currentRun) {
            currentRun = batch.run;
            const Matrix4 transform = viewProjection * *runs[batch.run].world;
            gl.UniformMatrix4fv(transform_, 1, GL_FALSE, transform.m);
        }
        DrawBatch(batch);
    }
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
    gl.BindVertexArray(0);
    // DrawBatch counts into the shared total, so the difference is this call's share: from 10 to
    // 13 returns 3, and the total goes back to 10.
    const uint32_t drawn = drawCalls_ - before;
    drawCalls_ = before;  // the frame's UI counts its own calls only
    return drawn;
}

}  // namespace Engine
