#pragma once
// The renderer's one shader program: lit meshes (ambient, a sun and a few point and spot lights,
// Lambert shading, fog) and, in its sky mode, the procedural sky on a triangle covering the view.
#include <string>

#include "backends/gl/gl_api.hpp"

namespace backends {

class LitShader {
 public:
  explicit LitShader(const GlApi& gl) : gl_(gl) {}
  ~LitShader();
  LitShader(const LitShader&) = delete;
  LitShader& operator=(const LitShader&) = delete;

  // Compiles and links; false with the driver's log in `error`.
  bool Build(std::string& error);
  void Use() const { gl_.UseProgram(program_); }

  // Uniform locations, by the name in the source without its "u".
  struct Locations {
    GLint sky, model, viewProjection, normalMatrix, color, emission, ambient, sunDirection, sunColor;
    GLint lightCount, lightPosition, lightColor, lightDirection, eye, fogMode, fogColor, fogParameters;
    GLint viewRight, viewUp, viewForward, skyTurn, skyExposure, skySun, skySunColor;
  };
  const Locations& at() const { return at_; }

 private:
  GLuint Compile(GLenum stage, const char* source, std::string& error);

  const GlApi& gl_;
  GLuint program_ = 0;
  Locations at_{};
};

}  // namespace backends
