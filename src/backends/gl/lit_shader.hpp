#pragma once
// The lit meshes' program: ambient, a sun and a few point and spot lights, Lambert shading, fog,
// and a material texture laid across the mesh (decals). It comes in two builds, with the point and
// spot lights and without: the software rasteriser pays for the lights' loop on every pixel even when
// it runs no turn (about half a daytime frame's drawing), so a view with no local light near it draws
// with the build that has none.
#include <array>
#include <string>

#include "backends/gl/shader_program.hpp"

namespace backends {

class LitShader {
 public:
  explicit LitShader(const GlApi& gl) : programs_{ShaderProgram(gl), ShaderProgram(gl)} {}

  // False with the driver's log in `error`.
  bool Build(std::string& error);
  // Binds the build with the local lights or the one without, and keeps to it for Use() and at().
  void Use(bool localLights) {
    localLights_ = localLights;
    Use();
  }
  void Use() const { programs_[localLights_].Use(); }

  // Uniform locations, by the name in the source without its "u".
  struct Locations {
    GLint model, viewProjection, normalMatrix, color, emission, ambient, sunDirection, sunColor;
    GLint lightCount, lightPosition, lightColor, lightDirection, eye, fogMode, fogColor, fogParameters;
    GLint textured, textureScale, mainTex;
  };
  // The build last chosen; in the one without local lights their uniforms are -1 (setting them does nothing).
  const Locations& at() const { return at_[localLights_]; }

 private:
  std::array<ShaderProgram, 2> programs_;  // [0] without local lights, [1] with
  std::array<Locations, 2> at_{};
  bool localLights_ = false;
};

}  // namespace backends
