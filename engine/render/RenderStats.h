#pragma once
// What the last frame's scene pass cost the device, summed over its cameras.

#include <cstdint>

namespace Engine {

struct RenderStats {
    /// Mesh draw calls.
    uint32_t drawCalls = 0;
    /// Meshes drawn as instances of a shared draw call (counted once among drawCalls).
    uint32_t instances = 0;
    /// Draw calls that filled shadow maps.
    uint32_t shadowDrawCalls = 0;
    /// Switches of texture, mesh or triangle winding between draw calls.
    uint32_t stateChanges = 0;
    /// Textures the renderer holds (shared by every mesh that names the same file).
    uint32_t textures = 0;
    /// Mesh renderers a camera skipped because they lay outside its view.
    uint32_t culled = 0;
};

/// The order in which a camera's opaque meshes are drawn.
enum class DrawOrder : int32_t {
    Sorted = 0,      ///< grouped by texture and mesh, each switch made once, repeats instanced
    SceneOrder = 1,  ///< as the scene lists them, every state set for every draw (for comparison)
};

}  // namespace Engine
