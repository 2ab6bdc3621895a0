/*
 * Two GLSL programs' sources form one pipeline that lights in world space. The vertex stage takes
 * its transform and colour from uniforms or, when uInstanced is set, from per-instance attributes,
 * and derives the normal matrix itself in that case. The fragment stage settles base colour and
 * cutout first, then the normal, sums the lights, adds emission, applies fog, and ends with tone
 * mapping and sRGB encoding. Attribute locations, uniform names, the 8 lights and the 4 shadow
 * maps are a contract with the code that feeds them, so a change on one side needs the same change
 * on the other.
 */
#pragma once
// The GL renderer's scene shaders: meshes lit by the frame's lights, shadowed, fogged and
// tone-mapped.

namespace Engine::detail {

// GLSL 3.30 core, kept to what GLSL ES 3.00 also accepts: explicit attribute locations, one
// output, precision statements, loops bounded by a constant.
inline constexpr const char* kSceneVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Instanced draws: each instance's model matrix by columns, and its colour.
layout(location = 3) in vec4 aInstanceModel0;
layout(location = 4) in vec4 aInstanceModel1;
layout(location = 5) in vec4 aInstanceModel2;
layout(location = 6) in vec4 aInstanceModel3;
layout(location = 7) in vec4 aInstanceColor;
// xyz along the texture's u, w the bitangent's sign; meshes drawn without a normal map have none.
layout(location = 8) in vec4 aTangent;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform int uInstanced;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vTangent;
void main() {
    mat4 model = uModel;
    mat3 normalMatrix = uNormalMatrix;
    vColor = uColor;
    if (uInstanced != 0) {
        model = mat4(aInstanceModel0, aInstanceModel1, aInstanceModel2, aInstanceModel3);
        normalMatrix = transpose(inverse(mat3(model)));
        vColor = aInstanceColor;
    }
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = normalMatrix * aNormal;
    // A mirroring transform turns the bitangent around along with the winding.
    vTangent = vec4(mat3(model) * aTangent.xyz,
                    determinant(mat3(model)) < 0.0 ? -aTangent.w : aTangent.w);
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Directional light vectors and spot directions are used as given, so they must arrive with unit
// length. uLightCone.z is read for lights of all three types and must be -1 where there is no
// shadow map, since 0 picks the first map. A spot's x must be below its y, or smoothstep is
// undefined. Range falloff is squared: at distance 5 of range 10 the fade is 0.5 and the
// attenuation 0.25. Fog is mixed in linear light after emission, so it veils glowing surfaces too.
// ToneMap turns 1.0 into about 0.926 and leaves values up to 0.8 alone.
inline constexpr const char* kSceneFragmentShader = R"(#version 330 core
precision highp float;
const int kMaxLights = 8;
// Lighting is summed in linear light: colours arrive decoded, textures are sRGB textures.
// Linear light the surface gives off.
uniform vec3 uEmission;
// Pixels whose alpha is below it are not drawn, the rest are opaque; negative: no cutout.
uniform float uAlphaCutoff;
// Drawn from both sides: the back faces light with the normal turned toward them.
uniform int uTwoSided;
uniform int uUseTexture;
uniform sampler2D uTexture;
// Tangent-space normals (x along u, y along v, z out of the surface), stored linear.
uniform int uUseNormalMap;
uniform sampler2D uNormalMap;
// Multiplies uEmission.
uniform int uUseEmissionMap;
uniform sampler2D uEmissionMap;
uniform vec3 uAmbient;
uniform int uLightCount;
// xyz: the direction toward a directional light, or a point or spot light's position;
// w: the light's type (0 directional, 1 point, 2 spot).
uniform vec4 uLightPosition[kMaxLights];
// rgb: colour times intensity; a: a point or spot light's range.
uniform vec4 uLightColor[kMaxLights];
// Spot lights: xyz the direction the light shines; w unused.
uniform vec4 uLightDirection[kMaxLights];
// Spot lights: x the cosine of the cone's edge, y that of where the edge's softening begins.
uniform vec4 uLightCone[kMaxLights];
// World to each shadow map's clip space; a light's map is the z of its uLightCone (-1: none).
uniform mat4 uShadowMatrix[4];
uniform highp sampler2DShadow uShadowMap0;
uniform highp sampler2DShadow uShadowMap1;
uniform highp sampler2DShadow uShadowMap2;
uniform highp sampler2DShadow uShadowMap3;
uniform vec3 uEye;
uniform vec3 uFogColor;
// x: start, y: end, z: 1 when fog is on.
uniform vec3 uFog;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vTangent;
out vec4 fragColor;

// Identity up to the knee, then a smooth roll-off toward 1, so authored colours stay as they are
// and only sums of several lights are compressed.
vec3 ToneMap(vec3 c) {
    const float knee = 0.8;
    vec3 over = max(c - knee, 0.0);
    return min(c, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}

vec3 EncodeSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 low = c * 12.92;
    vec3 high = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;
    return mix(high, low, vec3(lessThanEqual(c, vec3(0.0031308))));
}

// Samplers cannot be picked by a computed index in GLSL ES 3.00.
float ShadowSample(int slot, vec3 p) {
    if (slot == 0) {
        return texture(uShadowMap0, p);
    }
    if (slot == 1) {
        return texture(uShadowMap1, p);
    }
    if (slot == 2) {
        return texture(uShadowMap2, p);
    }
    return texture(uShadowMap3, p);
}

// 1 where the light reaches, 0 in its shadow. The point is moved a little off its surface so
// that the surface does not shadow itself.
float Shadow(float map, vec3 n) {
    if (map < -0.5) {
        return 1.0;
    }
    int slot = int(map + 0.5);
    vec4 clip = uShadowMatrix[slot] * vec4(vWorldPosition + n * 0.02, 1.0);
    if (clip.w <= 0.0) {
        return 1.0;
    }
    vec3 p = clip.xyz / clip.w * 0.5 + 0.5;
    if (p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) {
        return 1.0;
    }
    return ShadowSample(slot, vec3(p.xy, p.z - 0.0005));
}

// The surface normal `n` bent by the normal map.
vec3 MappedNormal(vec3 n) {
    vec3 t = vTangent.xyz - n * dot(n, vTangent.xyz);
    if (dot(t, t) < 1e-10) {
        return n;
    }
    t = normalize(t);
    vec3 b = cross(n, t) * (vTangent.w < 0.0 ? -1.0 : 1.0);
    vec3 s = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
    vec3 mapped = t * s.x + b * s.y + n * s.z;
    return dot(mapped, mapped) > 0.0 ? normalize(mapped) : n;
}

void main() {
    vec4 base = vColor;
    if (uUseTexture != 0) {
        base *= texture(uTexture, vUv);
    }
    if (uAlphaCutoff >= 0.0) {
        if (base.a < uAlphaCutoff) {
            discard;
        }
        base.a = 1.0;
    }
    vec3 n = normalize(vNormal);
    if (uTwoSided != 0 && !gl_FrontFacing) {
        n = -n;
    }
    // Shadows are looked up off the true surface, which the map's bumps do not move.
    vec3 surface = n;
    if (uUseNormalMap != 0) {
        n = MappedNormal(n);
    }
    vec3 light = uAmbient;
    for (int i = 0; i < kMaxLights; ++i) {
        if (i >= uLightCount) {
            break;
        }
        vec4 p = uLightPosition[i];
        vec3 toLight = p.xyz;
        float attenuation = 1.0;
        if (p.w > 0.5) {
            toLight = p.xyz - vWorldPosition;
            float distance = length(toLight);
            toLight = distance > 0.0 ? toLight / distance : vec3(0.0, 1.0, 0.0);
            float fade = clamp(1.0 - distance / max(uLightColor[i].a, 0.0001), 0.0, 1.0);
            attenuation = fade * fade;
        }
        if (p.w > 1.5) {
            float along = dot(-toLight, uLightDirection[i].xyz);
            attenuation *= smoothstep(uLightCone[i].x, uLightCone[i].y, along);
        }
        float facing = max(dot(n, toLight), 0.0);
        if (facing > 0.0 && attenuation > 0.0) {
            attenuation *= Shadow(uLightCone[i].z, surface);
        }
        light += uLightColor[i].rgb * (facing * attenuation);
    }
    vec3 emission = uEmission;
    if (uUseEmissionMap != 0) {
        emission *= texture(uEmissionMap, vUv).rgb;
    }
    vec3 lit = base.rgb * light + emission;
    if (uFog.z > 0.5) {
        float depth = distance(vWorldPosition, uEye);
        float amount = clamp((depth - uFog.x) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
        lit = mix(lit, uFogColor, amount);
    }
    fragColor = vec4(EncodeSrgb(ToneMap(lit)), base.a);
}
)";

}  // namespace Engine::detail
