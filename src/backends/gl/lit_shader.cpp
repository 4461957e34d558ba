#include "backends/gl/lit_shader.hpp"

#include <algorithm>

namespace backends {

namespace {

constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
void main() {
  vLocal = aPosition;
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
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
out vec4 fragColor;
uniform vec4 uColor;
uniform int uTextured;                     // 1: uMainTex across the mesh's local x (u) and z (v)
uniform vec2 uTextureScale;                // 1 / the mesh's local x and z extent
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
  vec4 base = uColor;
  if (uTextured == 1) base *= texture(uMainTex, vLocal.xz * uTextureScale + 0.5);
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

bool LitShader::Build(std::string& error) {
  for (size_t count = 0; count < variants_.size(); ++count) {
    Variant& v = variants_[count];
    const std::string fragment =
        "#version 330 core\n#define LIGHT_COUNT " + std::to_string(count) + "\n" + kFragmentSource;
    if (!v.program.Build("lit", kVertexSource, fragment.c_str(), error)) return false;
    auto at = [&](const char* name) { return v.program.Uniform(name); };
    v.at = {at("uModel"),         at("uViewProjection"), at("uNormalMatrix"),  at("uColor"),
            at("uEmission"),      at("uAmbient"),        at("uSunDirection"),  at("uSunColor"),
            at("uLightPosition"), at("uLightColor"),     at("uLightDirection"), at("uEye"),
            at("uFogMode"),       at("uFogColor"),       at("uFogParameters"), at("uTextured"),
            at("uTextureScale"),  at("uMainTex")};
  }
  return true;
}

void LitShader::Use(size_t lightCount) {
  current_ = &variants_[std::min(lightCount, kMaxLocalLights)];
  Use();
}

}  // namespace backends
