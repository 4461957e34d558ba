#include "backends/gl/instance_batches.hpp"

#include <array>

#include "platform/engine/runtime.hpp"

namespace backends {
namespace {

// Per copy: its model matrix (4 columns), its normal matrix (3 columns) and its tint.
constexpr GLuint kModelColumns = 4, kNormalColumns = 3;
constexpr size_t kFloatsPerCopy = 4 * kModelColumns + 3 * kNormalColumns + 4;

void AppendCopy(std::vector<float>& out, const engine::Mat4& model, engine::Color tint) {
  for (int c = 0; c < 4; ++c) out.insert(out.end(), std::begin(model.m[c]), std::end(model.m[c]));
  // The inverse transpose of the upper 3x3, which carries normals through any scale.
  const engine::Mat4 inverse = model.InverseAffine();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out.push_back(inverse.m[r][c]);
  out.insert(out.end(), {tint.r, tint.g, tint.b, tint.a});
}

}  // namespace

InstanceBatches::~InstanceBatches() {
  for (auto& [source, entry] : entries_) Free(entry);
}

void InstanceBatches::Gather(engine::Engine& engine, GpuMeshCache& meshes, const SurfaceOf& surfaceOf) {
  batches_.clear();
  for (auto& [source, entry] : entries_) entry.seen = false;
  for (engine::MeshInstances* source : engine.FindAll<engine::MeshInstances>()) {
    if (!source->isActiveAndEnabled() || source->instances().empty()) continue;
    const GpuMesh* mesh = meshes.Find(source->shape());
    if (!mesh) continue;
    Entry& entry = entries_[source];
    entry.seen = true;
    if (entry.version != source->version() || entry.mesh != mesh) Upload(entry, *source, *mesh);
    const engine::Material* material = source->material().get();
    const engine::Color color = material ? material->color() : engine::Color::White();
    const engine::Color glow = material ? material->GetColor(engine::kEmissionColorProperty) : engine::Color::Black();
    batches_.push_back({entry.vertexArray, mesh->indexCount, static_cast<GLsizei>(source->instances().size()),
                        color, {glow.r, glow.g, glow.b}, surfaceOf(material, source->shape()), source});
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    Free(it->second);
    it = entries_.erase(it);
  }
}

void InstanceBatches::Upload(Entry& entry, const engine::MeshInstances& source, const GpuMesh& mesh) {
  Free(entry);
  std::vector<float> copies;
  copies.reserve(source.instances().size() * kFloatsPerCopy);
  for (const engine::MeshInstance& copy : source.instances()) AppendCopy(copies, source.WorldMatrix(copy), copy.tint);

  gl_.GenVertexArrays(1, &entry.vertexArray);
  gl_.BindVertexArray(entry.vertexArray);
  // The mesh's own vertices, laid out as GpuMeshCache lays them.
  constexpr GLsizei kVertexStride = 8 * sizeof(float);
  gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride, nullptr);
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<const void*>(3 * sizeof(float)));
  gl_.EnableVertexAttribArray(kUvAttribute);
  gl_.VertexAttribPointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);

  gl_.GenBuffers(1, &entry.instances);
  gl_.BindBuffer(GL_ARRAY_BUFFER, entry.instances);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(copies.size() * sizeof(float)), copies.data(),
                 GL_STATIC_DRAW);
  constexpr GLsizei kCopyStride = kFloatsPerCopy * sizeof(float);
  GLuint attribute = kFirstInstanceAttribute;
  size_t offset = 0;
  const auto column = [&](GLint size) {
    gl_.EnableVertexAttribArray(attribute);
    gl_.VertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, kCopyStride,
                            reinterpret_cast<const void*>(offset * sizeof(float)));
    gl_.VertexAttribDivisor(attribute, 1);
    ++attribute;
    offset += static_cast<size_t>(size);
  };
  for (GLuint c = 0; c < kModelColumns; ++c) column(4);
  for (GLuint c = 0; c < kNormalColumns; ++c) column(3);
  column(4);  // the tint
  gl_.BindVertexArray(0);
  entry.version = source.version();
  entry.mesh = &mesh;
}

void InstanceBatches::Free(Entry& entry) {
  if (entry.vertexArray) gl_.DeleteVertexArrays(1, &entry.vertexArray);
  if (entry.instances) gl_.DeleteBuffers(1, &entry.instances);
  entry.vertexArray = entry.instances = 0;
  entry.mesh = nullptr;
  entry.version = 0;
}

}  // namespace backends
