#pragma once
// The renderer-facing interface: draws the loaded scenes' cameras and meshes once per frame and
// captures what it drew. The backends implement it (GL in a window or offscreen; a null one for
// headless runs).

#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/RenderStats.h"

namespace Engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Prepares device resources; false (with a logged error) when the renderer cannot run.
    virtual bool Initialise() = 0;
    /// Draws every enabled camera's view of the loaded scenes, then the frame's UI draw list
    /// (engine/ui/UiDrawList.h) over them.
    virtual void RenderFrame() = 0;
    /// Finishes the frame drawn by RenderFrame (and any overlays drawn after it) for display;
    /// the window presents it afterwards.
    virtual void EndFrame() {}
    /// The last finished frame as a top-down RGBA image of the screen's size.
    virtual bool CaptureScreen(Image& out) = 0;
    /// A short name for logs ("gl", "null").
    virtual const char* Name() const = 0;
    /// The draw calls the UI took in the last frame (0 for a renderer that draws nothing).
    virtual uint32_t UiDrawCalls() const { return 0; }
    /// What the last frame's scene pass cost (zeros for a renderer that draws nothing).
    virtual RenderStats SceneStats() const { return {}; }
};

}  // namespace Engine
