/*
 * Gathers coloured quads as vertices on the CPU, copies them to a vertex buffer on Upload, and
 * draws them as indexed triangles with a shader shared between batches. Draw goes by the count
 * stored at the last Upload, so quads added or cleared since then change nothing until the next
 * one. GL objects are made on the first Upload that has quads.
 */
#include "backends/gl/effect_batch.hpp"

#include <algorithm>
#include <cstdint>

namespace backends {
namespace {

constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The round shape's alpha is 1 - r²: full at the centre, 0.75 halfway out, and 0 from the disc's
// edge to the quad's corners. The strip fades over the outer quarter of its width on either side.
constexpr const char* kFragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform int uRound;
void main() {
  float shape;
  if (uRound == 1) {
    vec2 d = vUv * 2.0 - 1.0;
    shape = max(1.0 - dot(d, d), 0.0);
  } else {
    shape = smoothstep(0.0, 0.25, min(vUv.x, 1.0 - vUv.x));
  }
  fragColor = vec4(vColor.rgb, vColor.a * shape);
}
)";

// u is 0 at corners 0 and 3 and 1 at corners 1 and 2, so the strip's fade runs across those two
// edges.
constexpr float kCornerUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

bool EffectShader::Build(std::string& error) {
  if (!program_.Build("effect", kVertexSource, kFragmentSource, error)) return false;
  viewProjection_ = program_.Uniform("uViewProjection");
  round_ = program_.Uniform("uRound");
  return true;
}

// The handles are still 0 if nothing was ever uploaded. Otherwise the GL context must still be
// current here.
EffectBatch::~EffectBatch() {
  if (vertexArray_) gl_.DeleteVertexArrays(1, &vertexArray_);
  if (vertexBuffer_) gl_.DeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) gl_.DeleteBuffers(1, &indexBuffer_);
}

void EffectBatch::Add(const std::array<engine::Vec3, 4>& corners, engine::Color color) {
  for (size_t i = 0; i < 4; ++i)
    vertices_.push_back({corners[i].x, corners[i].y, corners[i].z, kCornerUv[i][0], kCornerUv[i][1], color.r,
                         color.g, color.b, color.a});
}

// The vertex layout once, and an index buffer for at least `quads` quads (two triangles each).
void EffectBatch::Prepare(size_t quads) {
  if (!vertexArray_) {
    gl_.GenVertexArrays(1, &vertexArray_);
    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.GenBuffers(1, &indexBuffer_);
    gl_.BindVertexArray(vertexArray_);
    // Each attribute pointer records the buffer bound at that moment, so this bind has to come
    // before them.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr GLsizei kStride = sizeof(Vertex);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(3 * sizeof(float)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(5 * sizeof(float)));
  }
  // The index buffer binding belongs to the vertex array, so the array must be bound before the
  // indices are attached below.
  gl_.BindVertexArray(vertexArray_);
  if (quads <= indexedQuads_) return;
  // At least doubling keeps rebuilds rare: from 10 quads, a need for 11 makes 20, and a need for
  // 50 makes 50.
  indexedQuads_ = std::max(quads, indexedQuads_ * 2);
  std::vector<uint32_t> indices;
  indices.reserve(indexedQuads_ * 6);
  for (uint32_t q = 0; q < indexedQuads_; ++q) {
    const uint32_t v = q * 4;
    // Quad 1 gives 4, 5, 6 and 4, 6, 7: two triangles sharing the diagonal from corner 0 to corner
    // 2.
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void EffectBatch::Upload() {
  // Stored before the early return, so an empty batch also stops Draw from showing the previous
  // quads.
  uploadedQuads_ = static_cast<GLsizei>(quads());
  if (uploadedQuads_ == 0) return;
  Prepare(quads());
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
  // Unbound so that an index buffer bound later by other code does not replace this batch's own.
  gl_.BindVertexArray(0);
}

void EffectBatch::Draw(const engine::Mat4& viewProjection) const {
  if (uploadedQuads_ == 0) return;
  shader_.program_.Use();
  gl_.UniformMatrix4fv(shader_.viewProjection_, 1, GL_FALSE, &viewProjection.m[0][0]);
  gl_.Uniform1i(shader_.round_, shape_ == Shape::Round ? 1 : 0);
  gl_.BindVertexArray(vertexArray_);
  gl_.DrawElements(GL_TRIANGLES, uploadedQuads_ * 6, GL_UNSIGNED_INT, nullptr);
  gl_.BindVertexArray(0);
}

}  // namespace backends
