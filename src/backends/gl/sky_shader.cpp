#include "backends/gl/sky_shader.hpp"

#include <cmath>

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

constexpr const char* kFragmentSource = R"(#version 330 core
in vec3 vDirection;
out vec4 fragColor;
uniform vec2 uSkyTurn;  // cosine and sine of the sky's rotation about y
uniform float uSkyExposure;
uniform vec3 uSkySun;   // towards the sun
uniform vec3 uSkySunColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  float bottom = mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x);
  float top = mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), u.x);
  return mix(bottom, top, u.y);
}

void main() {
  const vec3 zenith = vec3(0.16, 0.36, 0.74);
  const vec3 horizon = vec3(0.70, 0.80, 0.90);
  const vec3 ground = vec3(0.33, 0.31, 0.29);
  vec3 d = normalize(vDirection);
  vec3 c;
  if (d.y > 0.0) {
    c = mix(horizon, zenith, pow(d.y, 0.45));
    // Clouds belong to the sky, so they turn with it.
    vec3 s = vec3(d.x * uSkyTurn.x - d.z * uSkyTurn.y, d.y, d.x * uSkyTurn.y + d.z * uSkyTurn.x);
    vec2 p = s.xz / (s.y + 0.15) * 1.5;
    float n = Noise(p) * 0.5 + Noise(p * 2.1) * 0.3 + Noise(p * 4.3) * 0.2;
    c = mix(c, vec3(0.96), smoothstep(0.55, 0.8, n) * smoothstep(0.0, 0.25, d.y) * 0.7);
  } else {
    c = mix(horizon, ground, min(1.0, -d.y * 6.0));
  }
  float toSun = max(dot(d, uSkySun), 0.0);
  c += uSkySunColor * (pow(toSun, 12.0) * 0.25 + smoothstep(0.9994, 0.9997, toSun) * 4.0);
  fragColor = vec4(c * uSkyExposure, 1.0);
}
)";

}  // namespace

SkyShader::SkyShader(const GlApi& gl) : gl_(gl), program_(gl) { gl_.GenVertexArrays(1, &emptyVertexArray_); }

SkyShader::~SkyShader() { gl_.DeleteVertexArrays(1, &emptyVertexArray_); }

bool SkyShader::Build(std::string& error) {
  if (!program_.Build("sky", kVertexSource, kFragmentSource, error)) return false;
  auto at = [&](const char* name) { return program_.Uniform(name); };
  at_ = {at("uViewRight"), at("uViewUp"),  at("uViewForward"), at("uSkyTurn"),
         at("uSkyExposure"), at("uSkySun"), at("uSkySunColor")};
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
  gl_.BindVertexArray(emptyVertexArray_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace backends
