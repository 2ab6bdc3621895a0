/*
 * Renders depth maps from the viewpoint of directional and spot lights into a fixed set of slots,
 * kept as textures with a world-to-clip matrix for each. Initialise has to succeed first, and the
 * frame's slot counter must be reset before its lights are drawn. Render fits a matrix to the
 * light, makes the slot's texture and framebuffer if it has none, draws the casters, and only then
 * takes the slot. BindMaps reads the same counter, so it covers just the slots filled since the
 * reset. Textures and framebuffers are reused from frame to frame until Release.
 */
#include "engine/backends/gl/GlShadowPass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

// Locations 0 and 2 must match the casters' vertex arrays, which Render binds as they are.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Only cutouts sample their texture: the holes, where the main pass discards, cast nothing.
constexpr const char* kFragmentShader = R"(#version 330 core
precision highp float;
uniform float uAlphaCutoff;
uniform float uAlpha;
uniform int uUseTexture;
uniform sampler2D uTexture;
in vec2 vUv;
void main() {
    if (uAlphaCutoff >= 0.0) {
        float alpha = uAlpha;
        if (uUseTexture != 0) {
            alpha *= texture(uTexture, vUv).a;
        }
        if (alpha < uAlphaCutoff) {
            discard;
        }
    }
}
)";

// Spot maps start this close to the light: nearer casters would waste the depth's precision.
constexpr float kSpotNear = 0.05f;
// The cone a spot map covers, in degrees: at 180 a perspective has no width.
constexpr float kMinSpotAngle = 1.0f;
constexpr float kMaxSpotAngle = 170.0f;

}  // namespace

// Keeps a pointer to gl, so the table must outlive the pass. On failure program_ stays 0, and
// Render then answers -1 for every light.
bool GlShadowPass::Initialise(const GlApi& gl) {
    gl_ = &gl;
    program_ = gl.BuildProgram(kVertexShader, kFragmentShader, "shadow");
    if (program_ == 0) {
        return false;
    }
    model_ = gl.GetUniformLocation(program_, "uModel");
    viewProjection_ = gl.GetUniformLocation(program_, "uViewProjection");
    alphaCutoff_ = gl.GetUniformLocation(program_, "uAlphaCutoff");
    alpha_ = gl.GetUniformLocation(program_, "uAlpha");
    useTexture_ = gl.GetUniformLocation(program_, "uUseTexture");
    // Uniform1i writes to the program in use, so this has to come before it. The sampler then
    // stays on unit 0, the unit Render activates.
    gl.UseProgram(program_);
    gl.Uniform1i(gl.GetUniformLocation(program_, "uTexture"), 0);
    return true;
}

void GlShadowPass::Release() {
    if (gl_ == nullptr) {
        return;
    }
    for (size_t i = 0; i < maps_.size(); ++i) {
        if (framebuffers_[i] != 0) {
            gl_->DeleteFramebuffers(1, &framebuffers_[i]);
        }
        if (maps_[i] != 0) {
            gl_->DeleteTextures(1, &maps_[i]);
        }
        framebuffers_[i] = maps_[i] = 0;
    }
    if (program_ != 0) {
        gl_->DeleteProgram(program_);
        program_ = 0;
    }
}

// The framebuffer handle doubles as the sign that a slot is made. A failure zeroes both handles,
// so the next call for the slot tries again.
bool GlShadowPass::EnsureMap(int32_t slot) {
    const auto i = static_cast<size_t>(slot);
    if (framebuffers_[i] != 0) {
        return true;
    }
    const GlApi& gl = *gl_;
    gl.GenTextures(1, &maps_[i]);
    gl.BindTexture(GL_TEXTURE_2D, maps_[i]);
    // The null pointer reserves storage without filling it; the depths are undefined until Render
    // clears them.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kMapSize, kMapSize, 0, GL_DEPTH_COMPONENT,
                  GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared map blends four comparisons: softer edges for free.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow sampler returns the result of the test, not the depth: 1 where
    // the reference is at or in front of the stored depth, which means lit.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.GenFramebuffers(1, &framebuffers_[i]);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, maps_[i], 0);
    // There is no colour attachment, so colour drawing and reading are switched off; otherwise the
    // completeness check below could fail.
    gl.DrawBuffer(GL_NONE);
    gl.ReadBuffer(GL_NONE);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Could not make a shadow map; lights draw without shadows.");
        gl.DeleteFramebuffers(1, &framebuffers_[i]);
        gl.DeleteTextures(1, &maps_[i]);
        framebuffers_[i] = maps_[i] = 0;
        return false;
    }
    return true;
}

// Builds the world-to-clip matrix, or returns false when there is no volume to draw. Whatever is
// not a spot is treated as directional, so Render filters the light types first.
bool GlShadowPass::LightMatrix(const Light& light, std::span<const GlCaster> casters,
                               Matrix4& out) const {
    const Transform& t = light.GetTransform();
    if (light.lightType == LightType::Spot) {
        const float angle = std::isfinite(light.spotAngle) ? light.spotAngle : kMinSpotAngle;
        // The far plane must lie beyond the near one. Writing the test as a negation also turns
        // away a NaN range.
        if (!(light.range > kSpotNear) || !std::isfinite(light.range)) {
            return false;
        }
        // The aspect of 1 matches the square map. The right-hand matrix acts first, taking world
        // points into the light's space.
        out = Matrix4::Perspective(Mathf::Clamp(angle, kMinSpotAngle, kMaxSpotAngle), 1.0f,
                                   kSpotNear, light.range) *
              Matrix4::InverseRigid(t.Position(), t.Rotation());
        return true;
    }
    // A directional light's box holds every caster, in the light's own axes.
    const Matrix4 view = Matrix4::InverseRigid(Vector3::Zero(), t.Rotation());
    // The box starts inside out, so the first usable caster sets both ends: x = 2 with radius 1
    // gives 1 to 3.
    constexpr float kHuge = std::numeric_limits<float>::max();
    Vector3 low{kHuge, kHuge, kHuge};
    Vector3 high{-kHuge, -kHuge, -kHuge};
    for (const GlCaster& caster : casters) {
        const Vector3 c = view.MultiplyPoint(caster.centre);
        const float r = caster.radius;
        // One infinite or NaN caster would spoil the bounds for all the others, so it is left out
        // of the fit.
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) ||
            !std::isfinite(r)) {
            continue;
        }
        low = {std::min(low.x, c.x - r), std::min(low.y, c.y - r), std::min(low.z, c.z - r)};
        high = {std::max(high.x, c.x + r), std::max(high.y, c.y + r), std::max(high.z, c.z + r)};
    }
    // Still inside out means no caster was usable. The three axes are updated together, so testing
    // x is enough.
    if (low.x > high.x) {
        return false;
    }
    // Keeps the box from having zero size, which the projection would divide by: a point at x = 5
    // gets 4.99 to 5.01.
    constexpr float kPad = 0.01f;
    out = Matrix4::Orthographic(low.x - kPad, high.x + kPad, low.y - kPad, high.y + kPad,
                                low.z - kPad, high.z + kPad) *
          view;
    return true;
}

int32_t GlShadowPass::Render(const Light& light, std::span<const GlCaster> casters) {
    const bool kind =
        light.lightType == LightType::Directional || light.lightType == LightType::Spot;
    // The program test also keeps gl_ from being used before Initialise has set it. With four
    // slots, a fifth light in a frame gets -1.
    if (!kind || count_ >= kMaxShadows || program_ == 0) {
        return -1;
    }
    Matrix4 viewProjection;
    // The matrix comes first, so a light with nothing to draw never causes a map to be made.
    if (!LightMatrix(light, casters, viewProjection) || !EnsureMap(count_)) {
        return -1;
    }
    const GlApi& gl = *gl_;
    const int32_t slot = count_;
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffers_[static_cast<size_t>(slot)]);
    // Clearing obeys both the scissor box and the depth mask, so both are set before it; a
    // leftover scissor would keep old depths outside its box.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(0, 0, kMapSize, kMapSize);
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    // Open meshes (planes, quads) cast from both sides; the offset keeps lit faces off their
    // own depth.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(2.0f, 4.0f);
    gl.UseProgram(program_);
    gl.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
    const Frustum frustum = Frustum::FromViewProjection(viewProjection);
    gl.ActiveTexture(GL_TEXTURE0);
    bool cutout = true;  // so the first caster sets the uniforms
    for (const GlCaster& caster : casters) {
        if (!frustum.MayContainSphere(caster.centre, caster.radius)) {
            continue;
        }
        if (caster.alphaCutoff >= 0.0f) {
            gl.Uniform1f(alphaCutoff_, caster.alphaCutoff);
            gl.Uniform1f(alpha_, caster.alpha);
            gl.Uniform1i(useTexture_, caster.texture != 0 ? 1 : 0);
            gl.BindTexture(GL_TEXTURE_2D, caster.texture);
            cutout = true;
        } else if (cutout) {
            // A negative cutoff skips the shader's whole alpha test, so the other uniforms can
            // stay stale. The flag saves repeats: opaque, opaque, cutout, opaque writes -1 only
            // for the first and the last.
            gl.Uniform1f(alphaCutoff_, -1.0f);
            cutout = false;
        }
        gl.UniformMatrix4fv(model_, 1, GL_FALSE, caster.model.m);
        gl.BindVertexArray(caster.mesh->vertexArray);
        // Indices are 16-bit and come from the element buffer held by the vertex array; the null
        // pointer is offset 0 into it.
        gl.DrawElements(GL_TRIANGLES, caster.mesh->indexCount, GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
    }
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    gl.Enable(GL_CULL_FACE);
    // Recorded last, so the early returns above leave the slot free for the next light.
    matrices_[static_cast<size_t>(slot)] = viewProjection;
    ++count_;
    return slot;
}

// Takes Count() consecutive units and leaves the last of them active.
void GlShadowPass::BindMaps(GLenum firstUnit) const {
    for (int32_t i = 0; i < count_; ++i) {
        gl_->ActiveTexture(firstUnit + static_cast<GLenum>(i));
        gl_->BindTexture(GL_TEXTURE_2D, maps_[static_cast<size_t>(i)]);
    }
}

}  // namespace Engine
