/*
 * Holds the GLSL for lit surfaces and compiles it into one program per light count plus an
 * instanced one, all from a single pair of sources that two defines adapt. Build has to succeed
 * before a Use call picks a program, and current_ then decides which locations at() hands out.
 * Uniform values belong to one GL program, so whoever switches variant must read at() again and
 * set the uniforms of the new one. The fragment stage sums the light, multiplies the base colour
 * by it, adds emission unlit and mixes in fog last.
 */
#include "backends/gl/lit_shader.hpp"

#include <algorithm>

namespace backends {

namespace {

// The instanced variant (INSTANCED 1, no local lights) takes each copy's placement, normal matrix and
// tint from its instance attributes (from location 3: kFirstInstanceAttribute) in place of the uniforms.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#if INSTANCED
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aTint;
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec2 vUv;
#if INSTANCED
out vec4 vTint;
#endif
void main() {
  vLocal = aPosition;
  vUv = aUv;
#if INSTANCED
  vec4 world = aModel * vec4(aPosition, 1.0);
  vNormal = aNormalMatrix * aNormal;
  vTint = aTint;
#else
  vec4 world = uModel * vec4(aPosition, 1.0);
  vNormal = uNormalMatrix * aNormal;
#endif
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

// Branches on uniforms only, so every pixel of a draw takes the same path and skips the rest. The
// local lights' loop has its count built in (LIGHT_COUNT, put before this source): a software
// rasteriser runs a loop over a uniform count several times slower on every pixel, however few
// lights it finds, while one of fixed length unrolls.
constexpr const char* kFragmentSource = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec2 vUv;
#if INSTANCED
in vec4 vTint;  // a varying only where it varies: each one costs a software rasteriser on every pixel
#endif
out vec4 fragColor;
uniform vec4 uColor;
// 1: a picture, uMainTex once across the mesh's local x (u) and z (v), uTextureScale 1 / their extent;
// 2: a surface, repeating along the mesh's texture coordinates, uTextureScale 1 / its tile in metres.
uniform int uTextured;
uniform vec2 uTextureScale;
uniform sampler2D uMainTex;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;                // towards the sun
uniform vec3 uSunColor;
#if LIGHT_COUNT > 0
uniform vec4 uLightPosition[LIGHT_COUNT];   // xyz, range
uniform vec4 uLightColor[LIGHT_COUNT];      // rgb times intensity, w 1 for a spot
uniform vec4 uLightDirection[LIGHT_COUNT];  // a spot's forward, cosine of half its cone
#endif
uniform vec3 uEye;
uniform int uFogMode;                      // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParameters;               // density, start, end

void main() {
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0);
#if LIGHT_COUNT > 0
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    vec3 toLight = uLightPosition[i].xyz - vWorld;
    float distance = length(toLight);
    vec3 l = toLight / max(distance, 1e-4);
    float r = distance / uLightPosition[i].w;
    float reach = clamp(1.0 - r * r, 0.0, 1.0);
    float falloff = reach * reach;
    if (uLightColor[i].w > 0.5) {
      float edge = uLightDirection[i].w;
      falloff *= smoothstep(edge, mix(edge, 1.0, 0.25), dot(-l, uLightDirection[i].xyz));
    }
    light += uLightColor[i].rgb * max(dot(n, l), 0.0) * falloff;
  }
#endif
#if INSTANCED
  vec4 base = uColor * vTint;
#else
  vec4 base = uColor;
#endif
  if (uTextured == 1) base *= texture(uMainTex, vLocal.xz * uTextureScale + 0.5);
  else if (uTextured == 2) base.rgb *= texture(uMainTex, vUv * uTextureScale).rgb;
  vec3 color = base.rgb * light + uEmission;
  if (uFogMode != 0) {
    float distance = length(vWorld - uEye);
    float visible;
    if (uFogMode == 1) {
      visible = (uFogParameters.z - distance) / max(uFogParameters.z - uFogParameters.y, 1e-4);
    } else {
      float k = uFogParameters.x * distance;
      visible = exp(uFogMode == 2 ? -k : -k * k);
    }
    color = mix(uFogColor, color, clamp(visible, 0.0, 1.0));
  }
  fragColor = vec4(color, base.a);
}
)";

}  // namespace

// Compiles the variants in index order and stops at the first that fails, which leaves the later
// ones without a program or locations, so a false result rules out the whole shader.
bool LitShader::Build(std::string& error) {
  for (size_t index = 0; index < variants_.size(); ++index) {
    Variant& v = variants_[index];
    // Up to kMaxLocalLights the index is the light count itself: with 8 as the most, index 8 loops
    // over eight lights and index 9, equal to kLightVariants, is the instanced one.
    const bool instanced = index == kLightVariants;
    // GLSL wants #version ahead of any other code, so the header goes in front and neither source
    // carries it. Index 3 gives LIGHT_COUNT 3 and INSTANCED 0; the last index gives 0 and 1, which
    // drops the light arrays and their loop.
    const std::string header = "#version 330 core\n#define LIGHT_COUNT " + std::to_string(instanced ? 0 : index) +
                               "\n#define INSTANCED " + (instanced ? "1" : "0") + "\n";
    const std::string vertex = header + kVertexSource, fragment = header + kFragmentSource;
    if (!v.program.Build("lit", vertex.c_str(), fragment.c_str(), error)) return false;
    auto at = [&](const char* name) { return v.program.Uniform(name); };
    // Filled by position, so this list must keep the order in which Locations declares its
    // members; swapped entries would still compile, all being GLint. A uniform the variant lacks
    // gives -1, as uModel does in the instanced one.
    v.at = {at("uModel"),         at("uViewProjection"), at("uNormalMatrix"),  at("uColor"),
            at("uEmission"),      at("uAmbient"),        at("uSunDirection"),  at("uSunColor"),
            at("uLightPosition"), at("uLightColor"),     at("uLightDirection"), at("uEye"),
            at("uFogMode"),       at("uFogColor"),       at("uFogParameters"), at("uTextured"),
            at("uTextureScale"),  at("uMainTex")};
  }
  return true;
}

void LitShader::Use(size_t lightCount) {
  // A count of 12 picks the variant for 8, and 3 picks the one that loops exactly three times. The
  // loop checks no count at run time, so the caller has to set that many elements of each light
  // array.
  current_ = &variants_[std::min(lightCount, kMaxLocalLights)];
  Use();
}

// The vertex array drawn with this must supply the per-copy attributes from location 3 up, because
// uModel and uNormalMatrix do not exist here.
void LitShader::UseInstanced() {
  current_ = &variants_[kLightVariants];
  Use();
}

}  // namespace backends
