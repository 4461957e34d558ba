#pragma once
// The procedural sky (a gradient from ground to zenith, clouds that turn with the sky, the sun's glow
// and disc) on a grid covering the view at the far plane; the clouds' noise is worked out at the
// grid's points (cloud_lattice.hpp) and blended across its cells, so a sky pixel samples no texture. Its own small program, so that sky
// pixels pay for nothing of the lit meshes' lighting and fog.
#include <string>

#include "backends/gl/shader_program.hpp"
#include "backends/gl/sky_parameters.hpp"

namespace backends {

class SkyShader {
 public:
  explicit SkyShader(const GlApi& gl);
  ~SkyShader();
  SkyShader(const SkyShader&) = delete;
  SkyShader& operator=(const SkyShader&) = delete;

  // False with the driver's log in `error`.
  bool Build(std::string& error);
  // Once a frame, before the cameras draw it.
  void SetSky(const SkyParameters& sky);
  // The camera's axes, right and up scaled by half the view's extent at unit distance. Draws with
  // whatever depth and cull state is set and leaves the sky's program in use and its texture bound
  // to unit 0.
  void Draw(engine::Vec3 right, engine::Vec3 up, engine::Vec3 forward);

 private:
  struct Locations {
    GLint viewRight, viewUp, viewForward, turn, exposure, sun, sunColor;
  };

  const GlApi& gl_;
  ShaderProgram program_;
  Locations at_{};
  GLuint grid_ = 0;              // vertex array of the grid the sky is drawn on
  GLuint gridTriangles_ = 0;     // its index buffer
  GLsizei gridIndexCount_ = 0;
  GLuint cloudLattice_ = 0;      // texture
};

}  // namespace backends
