/*
 * Draws the sky on a coarse grid at the far plane, with the cloud noise worked out per grid point
 * and the colours per pixel. The constructor already makes GL objects, so it needs a current
 * context. Build must succeed before SetSky and Draw, which write to the uniforms it looks up. The
 * program keeps what SetSky wrote, so each Draw adds only a camera's axes.
 */
#include "backends/gl/sky_shader.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "backends/gl/cloud_lattice.hpp"

namespace backends {

namespace {

// Cells of the grid the sky is drawn on, 40 pixels a side in a 1280 x 720 window: finer costs a software
// rasteriser more in triangles than it saves, and the clouds stay soft.
constexpr int kColumns = 32, kRows = 18;

// Grid points are numbered row by row from the bottom-left, kColumns + 1 a row. The clouds' noise is
// worked out at each: soft as they are, they pass for drawn per pixel, and a pixel then looks nothing
// up. Follows the grid's size and the lattice's mask, which must stay first.
constexpr const char* kVertexSource = R"(
uniform vec3 uViewRight;
uniform vec3 uViewUp;
uniform vec3 uViewForward;
uniform vec2 uSkyTurn;  // cosine and sine of the sky's rotation about y
uniform sampler2D uCloudLattice;  // a cell's four corner hashes per texel
out vec3 vDirection;
out float vCloud;  // share of the cloud's white over the sky

float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  vec4 corners = texelFetch(uCloudLattice, ivec2(i) & ivec2(kLatticeMask), 0);
  return mix(mix(corners.x, corners.y, u.x), mix(corners.z, corners.w, u.x), u.y);
}

void main() {
  vec2 cell = vec2(gl_VertexID % (kColumns + 1), gl_VertexID / (kColumns + 1));
  vec2 corner = cell / vec2(kColumns, kRows) * 2.0 - 1.0;
  // Linear across the screen, so the points' directions interpolate to each pixel's.
  vDirection = uViewForward + corner.x * uViewRight + corner.y * uViewUp;
  vec3 d = normalize(vDirection);
  vCloud = 0.0;
  if (d.y > 0.0) {
    // Clouds belong to the sky, so they turn with it.
    vec3 s = vec3(d.x * uSkyTurn.x - d.z * uSkyTurn.y, d.y, d.x * uSkyTurn.y + d.z * uSkyTurn.x);
    vec2 p = s.xz / (s.y + 0.15) * 1.5;
    float n = Noise(p) * 0.5 + Noise(p * 2.1) * 0.3 + Noise(p * 4.3) * 0.2;
    vCloud = smoothstep(0.55, 0.8, n) * smoothstep(0.0, 0.25, d.y) * 0.7;
  }
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The direction is normalised again because blending across a cell changes its length. Both
// gradients reach the horizon colour at d.y = 0, so they meet without a step, and the ground
// colour is complete at d.y = -1/6. The sun's disc fades in between cosines 0.9994 and 0.9997,
// about 2 to 1.4 degrees from its centre.
constexpr const char* kFragmentSource = R"(#version 330 core
in vec3 vDirection;
in float vCloud;
out vec4 fragColor;
uniform float uSkyExposure;
uniform vec3 uSkySun;   // towards the sun
uniform vec3 uSkySunColor;

void main() {
  const vec3 zenith = vec3(0.16, 0.36, 0.74);
  const vec3 horizon = vec3(0.70, 0.80, 0.90);
  const vec3 ground = vec3(0.33, 0.31, 0.29);
  vec3 d = normalize(vDirection);
  vec3 c;
  if (d.y > 0.0) {
    c = mix(mix(horizon, zenith, sqrt(d.y)), vec3(0.96), vCloud);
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
  // The grid's points need no vertex data (the vertex shader places each by its number), only the
  // triangles that join them.
  std::vector<uint32_t> triangles;
  triangles.reserve(static_cast<size_t>(kColumns * kRows * 6));
  // Must agree with how the vertex shader splits gl_VertexID: column 1 of row 1 is 1 * 33 + 1 =
  // 34, which the shader turns back into 34 % 33 = 1 and 34 / 33 = 1.
  const auto at = [](int column, int row) { return static_cast<uint32_t>(row * (kColumns + 1) + column); };
  // Both triangles of a cell run anticlockwise on the screen, GL's default front face.
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      triangles.insert(triangles.end(), {at(column, row), at(column + 1, row), at(column + 1, row + 1),
                                         at(column, row), at(column + 1, row + 1), at(column, row + 1)});
  gl_.GenVertexArrays(1, &grid_);
  gl_.BindVertexArray(grid_);
  gl_.GenBuffers(1, &gridTriangles_);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gridTriangles_);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(uint32_t)),
                 triangles.data(), GL_STATIC_DRAW);
  // The vertex array holds the index buffer's binding, so Draw binds only the array. Unbinding the
  // buffer before this line would detach it.
  gl_.BindVertexArray(0);
  gridIndexCount_ = static_cast<GLsizei>(triangles.size());

  gl_.GenTextures(1, &cloudLattice_);
  gl_.BindTexture(GL_TEXTURE_2D, cloudLattice_);
  // The texture has no mips, and GL's default minifying filter would leave it incomplete.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  const std::vector<float> lattice = CloudLattice();
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kCloudLatticeSize, kCloudLatticeSize, 0, GL_RGBA, GL_FLOAT,
                 lattice.data());
  gl_.BindTexture(GL_TEXTURE_2D, 0);
}

SkyShader::~SkyShader() {
  gl_.DeleteTextures(1, &cloudLattice_);
  gl_.DeleteBuffers(1, &gridTriangles_);
  gl_.DeleteVertexArrays(1, &grid_);
}

bool SkyShader::Build(std::string& error) {
  // The size less one is a valid bit mask only while the lattice's size is a power of two. It
  // wraps negative cells too: -1 lands on the last one.
  const std::string vertex = "#version 330 core\nconst int kColumns = " + std::to_string(kColumns) +
                             ";\nconst int kRows = " + std::to_string(kRows) +
                             ";\nconst int kLatticeMask = " + std::to_string(kCloudLatticeSize - 1) + ";" +
                             kVertexSource;
  if (!program_.Build("sky", vertex.c_str(), kFragmentSource, error)) return false;
  auto at = [&](const char* name) { return program_.Uniform(name); };
  // Filled by position, so the names must keep the order of the fields in Locations.
  at_ = {at("uViewRight"), at("uViewUp"),  at("uViewForward"), at("uSkyTurn"),
         at("uSkyExposure"), at("uSkySun"), at("uSkySunColor")};
  // Uniform1i writes to the program in use. The sampler stays on unit 0, where Draw binds the
  // lattice.
  program_.Use();
  gl_.Uniform1i(at("uCloudLattice"), 0);
  return true;
}

void SkyShader::SetSky(const SkyParameters& sky) {
  program_.Use();
  const float turn = sky.rotationDegrees * engine::kDegToRad;
  // At 90 degrees the pair is (0, 1), and the vertex shader looks up the clouds of direction (1,
  // 0, 0) at (0, 0, 1). Only the clouds turn by it; the sun's direction is passed on as given.
  gl_.Uniform2f(at_.turn, std::cos(turn), std::sin(turn));
  gl_.Uniform1f(at_.exposure, sky.exposure);
  gl_.Uniform3f(at_.sun, sky.sunDirection.x, sky.sunDirection.y, sky.sunDirection.z);
  gl_.Uniform3f(at_.sunColor, sky.sunColor.r, sky.sunColor.g, sky.sunColor.b);
}

// The grid lies at depth exactly 1, so over a buffer cleared to 1 a GL_LESS test would reject it,
// while GL_LEQUAL shows it where nothing nearer was drawn. The grid's vertex array stays bound
// afterwards.
void SkyShader::Draw(engine::Vec3 right, engine::Vec3 up, engine::Vec3 forward) {
  program_.Use();
  gl_.Uniform3f(at_.viewRight, right.x, right.y, right.z);
  gl_.Uniform3f(at_.viewUp, up.x, up.y, up.z);
  gl_.Uniform3f(at_.viewForward, forward.x, forward.y, forward.z);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, cloudLattice_);
  gl_.BindVertexArray(grid_);
  gl_.DrawElements(GL_TRIANGLES, gridIndexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace backends
