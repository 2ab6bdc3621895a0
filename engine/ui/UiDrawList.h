#pragma once
// What the UI draws in a frame: tinted, textured quads in drawing order, grouped into canvas runs.
//
// Canvases fill the frame's list after the scene's update (sorted by their sort order); the
// renderer draws it over the 3D view, screen canvases in screen pixels (origin top-left, y down)
// and world canvases through the main camera, batching consecutive quads that share a texture
// and clip rectangle into one draw call. The list keeps its capacity between frames, so a UI
// that does not grow allocates nothing to draw.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Matrix4.h"
#include "engine/ui/UiTextures.h"

namespace Engine {

struct UiQuad {
    /// Screen pixels for a screen canvas; for a world canvas, the plane's own units: its
    /// corners are the points (x, y, 0) that the run's `world` matrix takes into the scene.
    Rect rect;
    /// The part of the texture drawn, 0..1 with v = 0 at the image's top row.
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// Multiplies the texture (straight alpha).
    Color color = Color::White();
    UiTextureId texture = kUiWhiteTexture;
    /// Pixels outside it are not drawn; a negative width means no clipping.
    Rect clip{0.0f, 0.0f, -1.0f, -1.0f};
};

struct UiCanvasRun {
    /// Null for a screen canvas; otherwise the canvas plane's local-to-world matrix (the canvas
    /// keeps it alive for the frame).
    const Matrix4* world = nullptr;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

/// Consecutive quads of one canvas run that share a texture: what one draw call draws. Clip
/// rectangles do not split batches: quads are cut to their clip before they are drawn. Quads of
/// the white texture join a batch of a texture that keeps a white spot (a glyph atlas page,
/// UiTextures::MarkWhiteTexel), drawn from that spot, so panels and their labels share a call.
struct UiBatch {
    uint32_t run = 0;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    UiTextureId texture = kUiWhiteTexture;
};

class UiDrawList {
public:
    /// Empties the list, keeping its memory.
    void Clear();
    /// Starts a canvas's run; quads added after it belong to it.
    void BeginCanvas(const Matrix4* world = nullptr);
    void Add(const UiQuad& quad);

    std::span<const UiQuad> Quads() const { return quads_; }
    std::span<const UiCanvasRun> Runs() const { return runs_; }
    /// The list's draw calls in drawing order, written over `out` (its memory is kept).
    void Batches(std::vector<UiBatch>& out) const;

    /// The list the renderer draws at the end of this frame.
    static UiDrawList& Frame();

private:
    std::vector<UiQuad> quads_;
    std::vector<UiCanvasRun> runs_;
};

}  // namespace Engine
