#pragma once
// The effects' see-through quads (smoke puffs, skid marks), gathered on the CPU and sent to the GPU
// in one buffer, then drawn with one call, however many there are. A quad's colour carries its alpha;
// its shape softens that alpha: a round puff, or a strip whose two long edges fade. The buffers grow
// to the most quads ever asked for and are kept, so a frame allocates nothing once they have.
#include <array>
#include <string>
#include <vector>

#include "backends/gl/shader_program.hpp"
#include "platform/engine/math.hpp"

namespace backends {

// The program every effect batch draws with; built once by the device.
class EffectShader {
 public:
  explicit EffectShader(const GlApi& gl) : program_(gl) {}
  bool Build(std::string& error);

 private:
  friend class EffectBatch;
  ShaderProgram program_;
  GLint viewProjection_ = -1, round_ = -1;
};

class EffectBatch {
 public:
  enum class Shape {
    Round,  // a soft disc filling the quad
    Strip,  // full across the middle, fading at the edges between corners 0-3 and 1-2
  };

  EffectBatch(const GlApi& gl, const EffectShader& shader, Shape shape) : gl_(gl), shader_(shader), shape_(shape) {}
  ~EffectBatch();
  EffectBatch(const EffectBatch&) = delete;
  EffectBatch& operator=(const EffectBatch&) = delete;

  void Clear() { vertices_.clear(); }
  // Corners in order round the edge.
  void Add(const std::array<engine::Vec3, 4>& corners, engine::Color color);
  size_t quads() const { return vertices_.size() / 4; }
  // Sends the quads added since the last Clear to the GPU.
  void Upload();
  // Draws what was last uploaded, with the caller's blending and depth state.
  void Draw(const engine::Mat4& viewProjection) const;

 private:
  struct Vertex {
    float x, y, z, u, v, r, g, b, a;
  };
  void Prepare(size_t quads);

  const GlApi& gl_;
  const EffectShader& shader_;
  Shape shape_;
  std::vector<Vertex> vertices_;
  GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  size_t indexedQuads_ = 0;   // quads the index buffer holds
  GLsizei uploadedQuads_ = 0;
};

}  // namespace backends
