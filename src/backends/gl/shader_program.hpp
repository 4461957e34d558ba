#pragma once
// One linked GLSL program made from a vertex and a fragment source, freed with it.
#include <string>

#include "backends/gl/gl_api.hpp"

namespace backends {

class ShaderProgram {
 public:
  explicit ShaderProgram(const GlApi& gl) : gl_(gl) {}
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; false with the driver's log in `error`, which names `what` failed.
  bool Build(const char* what, const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const { gl_.UseProgram(program_); }
  // -1 for a uniform the program does not use; setting that is a no-op.
  GLint Uniform(const char* name) const { return gl_.GetUniformLocation(program_, name); }

 private:
  GLuint Compile(GLenum stage, const char* source, std::string& error);

  const GlApi& gl_;
  GLuint program_ = 0;
};

}  // namespace backends
