#pragma once
// The lit meshes' program: ambient, a sun and a few point and spot lights, Lambert shading, fog,
// and a material texture laid across the mesh (decals).
#include <string>

#include "backends/gl/shader_program.hpp"

namespace backends {

class LitShader {
 public:
  explicit LitShader(const GlApi& gl) : program_(gl) {}

  // False with the driver's log in `error`.
  bool Build(std::string& error);
  void Use() const { program_.Use(); }

  // Uniform locations, by the name in the source without its "u".
  struct Locations {
    GLint model, viewProjection, normalMatrix, color, emission, ambient, sunDirection, sunColor;
    GLint lightCount, lightPosition, lightColor, lightDirection, eye, fogMode, fogColor, fogParameters;
    GLint textured, textureScale, mainTex;
  };
  const Locations& at() const { return at_; }

 private:
  ShaderProgram program_;
  Locations at_{};
};

}  // namespace backends
