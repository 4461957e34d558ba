/*
 * Compiles two stages, links them and keeps the program's name for the destructor to delete.
 * Compile returns 0 after a failure, and Build turns that into false with its own prefix on the
 * message. Use and Uniform need a Build that returned true.
 */
#include "backends/gl/shader_program.hpp"

#include <vector>

namespace backends {

ShaderProgram::~ShaderProgram() {
  if (program_) gl_.DeleteProgram(program_);
}

GLuint ShaderProgram::Compile(GLenum stage, const char* source, std::string& error) {
  const GLuint shader = gl_.CreateShader(stage);
  gl_.ShaderSource(shader, 1, &source, nullptr);
  gl_.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  gl_.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so log.data() is a valid empty string when the driver has no log.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
  gl_.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  gl_.DeleteShader(shader);
  return 0;
}

bool ShaderProgram::Build(const char* what, const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  // Skipped when the vertex stage failed, which keeps that stage's log in `error`.
  const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
  if (!fragment) {
    if (vertex) gl_.DeleteShader(vertex);
    error = std::string(what) + " " + error;
    return false;
  }
  program_ = gl_.CreateProgram();
  gl_.AttachShader(program_, vertex);
  gl_.AttachShader(program_, fragment);
  gl_.LinkProgram(program_);
  // Attached shaders are only marked for deletion; GL frees them along with the program.
  gl_.DeleteShader(vertex);
  gl_.DeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl_.GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  char log[1024] = {};
  gl_.GetProgramInfoLog(program_, sizeof log, nullptr, log);
  error = std::string(what) + " shader program: " + log;
  return false;
}

}  // namespace backends
