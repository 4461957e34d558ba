#include "backends/gl/sky_shader.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "backends/gl/cloud_map.hpp"

namespace backends {

namespace {

constexpr const char* kVertexSource = R"(#version 330 core
uniform vec3 uViewRight;
uniform vec3 uViewUp;
uniform vec3 uViewForward;
out vec3 vDirection;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  // Linear across the screen, so the corners' directions interpolate to each pixel's.
  vDirection = uViewForward + corner.x * uViewRight + corner.y * uViewUp;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Follows the map's reach, which must stay first.
constexpr const char* kFragmentSource = R"(
in vec3 vDirection;
out vec4 fragColor;
uniform vec2 uSkyTurn;  // cosine and sine of the sky's rotation about y
uniform float uSkyExposure;
uniform vec3 uSkySun;   // towards the sun
uniform vec3 uSkySunColor;
uniform sampler2D uCloudMap;  // the clouds' density over their plane, kCloudMapReach either side

void main() {
  const vec3 zenith = vec3(0.16, 0.36, 0.74);
  const vec3 horizon = vec3(0.70, 0.80, 0.90);
  const vec3 ground = vec3(0.33, 0.31, 0.29);
  vec3 d = normalize(vDirection);
  vec3 c;
  if (d.y > 0.0) {
    c = mix(horizon, zenith, sqrt(d.y));
    // Clouds belong to the sky, so they turn with it.
    vec3 s = vec3(d.x * uSkyTurn.x - d.z * uSkyTurn.y, d.y, d.x * uSkyTurn.y + d.z * uSkyTurn.x);
    vec2 p = s.xz / (s.y + 0.15) * 1.5;
    float n = textureLod(uCloudMap, p / (2.0 * kCloudMapReach) + 0.5, 0.0).r;
    c = mix(c, vec3(0.96), smoothstep(0.55, 0.8, n) * smoothstep(0.0, 0.25, d.y) * 0.7);
  } else {
    c = mix(horizon, ground, min(1.0, -d.y * 6.0));
  }
  // The glow is under a 255th of full brightness beyond this, so most of the sky skips it.
  float toSun = dot(d, uSkySun);
  if (toSun > 0.75) {
    float toSun4 = toSun * toSun * toSun * toSun;
    c += uSkySunColor * (toSun4 * toSun4 * toSun4 * 0.25 + smoothstep(0.9994, 0.9997, toSun) * 4.0);
  }
  fragColor = vec4(c * uSkyExposure, 1.0);
}
)";

}  // namespace

SkyShader::SkyShader(const GlApi& gl) : gl_(gl), program_(gl) {
  gl_.GenVertexArrays(1, &emptyVertexArray_);
  gl_.GenTextures(1, &cloudMap_);
  gl_.BindTexture(GL_TEXTURE_2D, cloudMap_);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Even at the horizon a pixel of a wide window spans under one texel, so the map needs no mips, and
  // a software rasteriser works out no level of detail for it.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  const std::vector<uint8_t> map = CloudMap();
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCloudMapSize, kCloudMapSize, 0, GL_RED, GL_UNSIGNED_BYTE, map.data());
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
}

SkyShader::~SkyShader() {
  gl_.DeleteTextures(1, &cloudMap_);
  gl_.DeleteVertexArrays(1, &emptyVertexArray_);
}

bool SkyShader::Build(std::string& error) {
  const std::string fragment =
      "#version 330 core\nconst float kCloudMapReach = " + std::to_string(kCloudMapReach) + ";" + kFragmentSource;
  if (!program_.Build("sky", kVertexSource, fragment.c_str(), error)) return false;
  auto at = [&](const char* name) { return program_.Uniform(name); };
  at_ = {at("uViewRight"), at("uViewUp"),  at("uViewForward"), at("uSkyTurn"),
         at("uSkyExposure"), at("uSkySun"), at("uSkySunColor")};
  program_.Use();
  gl_.Uniform1i(at("uCloudMap"), 0);
  return true;
}

void SkyShader::SetSky(const SkyParameters& sky) {
  program_.Use();
  const float turn = sky.rotationDegrees * engine::kDegToRad;
  gl_.Uniform2f(at_.turn, std::cos(turn), std::sin(turn));
  gl_.Uniform1f(at_.exposure, sky.exposure);
  gl_.Uniform3f(at_.sun, sky.sunDirection.x, sky.sunDirection.y, sky.sunDirection.z);
  gl_.Uniform3f(at_.sunColor, sky.sunColor.r, sky.sunColor.g, sky.sunColor.b);
}

void SkyShader::Draw(engine::Vec3 right, engine::Vec3 up, engine::Vec3 forward) {
  program_.Use();
  gl_.Uniform3f(at_.viewRight, right.x, right.y, right.z);
  gl_.Uniform3f(at_.viewUp, up.x, up.y, up.z);
  gl_.Uniform3f(at_.viewForward, forward.x, forward.y, forward.z);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, cloudMap_);
  gl_.BindVertexArray(emptyVertexArray_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace backends
