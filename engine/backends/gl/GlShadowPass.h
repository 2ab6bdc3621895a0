#pragma once
// Shadow maps for the GL renderer: the depth of the scene's opaque meshes as seen from each
// shadow-casting light, drawn before the cameras, and the matrices that take a world point into
// each map.
//
// Directional lights see the whole of what casts shadows, fitted in the light's axes; spot
// lights see their cone out to their range. Maps are made the first time a slot is used and kept.
// Cutout casters are drawn with their texture, so their holes cast no shadow.

#include <array>
#include <cstdint>
#include <span>

#include "engine/backends/gl/GlApi.h"
#include "engine/backends/gl/GlMesh.h"
#include "engine/render/Matrix4.h"

namespace Engine {

class Light;

class GlShadowPass {
public:
    static constexpr int32_t kMaxShadows = 4;
    static constexpr int32_t kMapSize = 1024;

    /// Builds the depth program; false (logged) when it cannot.
    bool Initialise(const GlApi& gl);
    /// Frees what the pass made; the context must still be current.
    void Release();

    /// Starts a frame: no light has a map yet.
    void Begin() {
        count_ = 0;
        drawCalls_ = 0;
    }
    /// Draws the map of a directional or spot light from the frame's `casters`; the map's slot,
    /// or -1 when the slots are used up, the light casts no shadows of its kind, or nothing
    /// casts a shadow. Leaves the framebuffer and viewport changed.
    int32_t Render(const Light& light, std::span<const GlCaster> casters);
    /// Binds slot i's map to texture unit `firstUnit + i` for every slot drawn this frame.
    void BindMaps(GLenum firstUnit) const;

    /// The maps drawn this frame.
    int32_t Count() const { return count_; }
    /// World to the maps' clip space, one column-major matrix per slot.
    const float* Matrices() const { return matrices_[0].m; }
    uint32_t DrawCalls() const { return drawCalls_; }

private:
    bool EnsureMap(int32_t slot);
    bool LightMatrix(const Light& light, std::span<const GlCaster> casters, Matrix4& out) const;

    const GlApi* gl_ = nullptr;
    GLuint program_ = 0;
    GLint model_ = -1;
    GLint viewProjection_ = -1;
    GLint alphaCutoff_ = -1;
    GLint alpha_ = -1;
    GLint useTexture_ = -1;
    std::array<GLuint, kMaxShadows> maps_{};
    std::array<GLuint, kMaxShadows> framebuffers_{};
    std::array<Matrix4, kMaxShadows> matrices_{};
    int32_t count_ = 0;
    uint32_t drawCalls_ = 0;
};

}  // namespace Engine
