#include "backends/gl/lit_shader.hpp"

#include <vector>

namespace backends {

namespace {

constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform int uSky;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vView;
void main() {
  if (uSky == 1) {
    // One triangle over the whole view, on the far plane.
    vView = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vWorld = vec3(0.0);
    vNormal = vec3(0.0, 1.0, 0.0);
    gl_Position = vec4(vView, 1.0, 1.0);
    return;
  }
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vView = vec2(0.0);
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentSource = R"(#version 330 core
const int kMaxLights = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vView;
out vec4 fragColor;
uniform int uSky;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;                // towards the sun
uniform vec3 uSunColor;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];   // xyz, range
uniform vec4 uLightColor[kMaxLights];      // rgb times intensity, w 1 for a spot
uniform vec4 uLightDirection[kMaxLights];  // a spot's forward, cosine of half its cone
uniform vec3 uEye;
uniform int uFogMode;                      // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParameters;               // density, start, end
uniform vec3 uViewRight;                   // the camera's axes, scaled by half the view's extent
uniform vec3 uViewUp;
uniform vec3 uViewForward;
uniform vec2 uSkyTurn;                     // cosine and sine of the sky's rotation about y
uniform float uSkyExposure;
uniform vec3 uSkySun;                      // towards the sun
uniform vec3 uSkySunColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  float bottom = mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x);
  float top = mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), u.x);
  return mix(bottom, top, u.y);
}

vec3 Sky(vec3 d) {
  const vec3 zenith = vec3(0.16, 0.36, 0.74);
  const vec3 horizon = vec3(0.70, 0.80, 0.90);
  const vec3 ground = vec3(0.33, 0.31, 0.29);
  vec3 c = d.y >= 0.0 ? mix(horizon, zenith, pow(d.y, 0.45)) : mix(horizon, ground, min(1.0, -d.y * 6.0));
  if (d.y > 0.0) {
    // Clouds belong to the sky, so they turn with it.
    vec3 s = vec3(d.x * uSkyTurn.x - d.z * uSkyTurn.y, d.y, d.x * uSkyTurn.y + d.z * uSkyTurn.x);
    vec2 p = s.xz / (s.y + 0.15) * 1.5;
    float n = Noise(p) * 0.5 + Noise(p * 2.1) * 0.3 + Noise(p * 4.3) * 0.2;
    c = mix(c, vec3(0.96), smoothstep(0.55, 0.8, n) * smoothstep(0.0, 0.25, d.y) * 0.7);
  }
  float toSun = max(dot(d, uSkySun), 0.0);
  c += uSkySunColor * (pow(toSun, 12.0) * 0.25 + smoothstep(0.9994, 0.9997, toSun) * 4.0);
  return c * uSkyExposure;
}

void main() {
  if (uSky == 1) {
    fragColor = vec4(Sky(normalize(uViewForward + vView.x * uViewRight + vView.y * uViewUp)), 1.0);
    return;
  }
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight = uLightPosition[i].xyz - vWorld;
    float distance = length(toLight);
    vec3 l = toLight / max(distance, 1e-4);
    float reach = clamp(1.0 - pow(distance / uLightPosition[i].w, 2.0), 0.0, 1.0);
    float falloff = reach * reach;
    if (uLightColor[i].w > 0.5) {
      float edge = uLightDirection[i].w;
      falloff *= smoothstep(edge, mix(edge, 1.0, 0.25), dot(-l, uLightDirection[i].xyz));
    }
    light += uLightColor[i].rgb * max(dot(n, l), 0.0) * falloff;
  }
  vec3 color = uColor.rgb * light + uEmission;
  if (uFogMode != 0) {
    float distance = length(vWorld - uEye);
    float k = uFogParameters.x * distance;
    float linear = (uFogParameters.z - distance) / max(uFogParameters.z - uFogParameters.y, 1e-4);
    float visible = uFogMode == 1 ? linear : uFogMode == 2 ? exp(-k) : exp(-k * k);
    color = mix(uFogColor, color, clamp(visible, 0.0, 1.0));
  }
  fragColor = vec4(color, uColor.a);
}
)";

}  // namespace

LitShader::~LitShader() {
  if (program_) gl_.DeleteProgram(program_);
}

GLuint LitShader::Compile(GLenum stage, const char* source, std::string& error) {
  const GLuint shader = gl_.CreateShader(stage);
  gl_.ShaderSource(shader, 1, &source, nullptr);
  gl_.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  gl_.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
  gl_.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  gl_.DeleteShader(shader);
  return 0;
}

bool LitShader::Build(std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexSource, error);
  if (!vertex) return false;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentSource, error);
  if (!fragment) {
    gl_.DeleteShader(vertex);
    return false;
  }
  program_ = gl_.CreateProgram();
  gl_.AttachShader(program_, vertex);
  gl_.AttachShader(program_, fragment);
  gl_.LinkProgram(program_);
  gl_.DeleteShader(vertex);
  gl_.DeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl_.GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    gl_.GetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("shader program: ") + log;
    return false;
  }
  auto at = [&](const char* name) { return gl_.GetUniformLocation(program_, name); };
  at_ = {at("uSky"),
         at("uModel"),
         at("uViewProjection"),
         at("uNormalMatrix"),
         at("uColor"),
         at("uEmission"),
         at("uAmbient"),
         at("uSunDirection"),
         at("uSunColor"),
         at("uLightCount"),
         at("uLightPosition"),
         at("uLightColor"),
         at("uLightDirection"),
         at("uEye"),
         at("uFogMode"),
         at("uFogColor"),
         at("uFogParameters"),
         at("uViewRight"),
         at("uViewUp"),
         at("uViewForward"),
         at("uSkyTurn"),
         at("uSkyExposure"),
         at("uSkySun"),
         at("uSkySunColor")};
  return true;
}

}  // namespace backends
