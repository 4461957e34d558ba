#include "backends/gl/instance_batches.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/runtime.hpp"

namespace backends {
namespace {

// Per copy: its model matrix (4 columns), its normal matrix (3 columns) and its tint.
constexpr GLuint kModelColumns = 4, kNormalColumns = 3;
constexpr size_t kFloatsPerCopy = 4 * kModelColumns + 3 * kNormalColumns + 4;

// A sphere round the shape in its own frame.
struct ShapeBounds {
  engine::Vec3 centre;
  float radius;
};
ShapeBounds BoundsOf(const engine::MeshRenderer::Shape& shape) {
  if (const auto* primitive = std::get_if<engine::Primitive>(&shape)) return {{}, (primitive->size * 0.5f).Length()};
  const auto& mesh = std::get<std::shared_ptr<const engine::Mesh>>(shape);
  if (!mesh || mesh->vertices().empty()) return {{}, 0};
  engine::Vec3 low = mesh->vertices().front(), high = low;
  for (const engine::Vec3& v : mesh->vertices()) {
    low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
    high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
  }
  const engine::Vec3 centre = (low + high) * 0.5f;
  float radius = 0;
  for (const engine::Vec3& v : mesh->vertices()) radius = std::max(radius, engine::Distance(v, centre));
  return {centre, radius};
}

// The six planes of the view's frustum, each (a, b, c, d) with a point inside where ax + by + cz + d
// >= 0, from the rows of the column-major view-projection (clip space from -w to w on every axis).
std::array<std::array<float, 4>, 6> FrustumPlanes(const engine::Mat4& m) {
  std::array<std::array<float, 4>, 6> planes{};
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = 0; sign < 2; ++sign) {
      std::array<float, 4>& p = planes[static_cast<size_t>(axis * 2 + sign)];
      for (int c = 0; c < 4; ++c) p[static_cast<size_t>(c)] = m.m[c][3] + (sign == 0 ? m.m[c][axis] : -m.m[c][axis]);
      const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (length > 0)
        for (float& v : p) v /= length;
    }
  return planes;
}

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
    batches_.push_back({entry.vertexArray, mesh->indexCount, static_cast<GLsizei>(source->instances().size()), 0,
                        color, {glow.r, glow.g, glow.b}, surfaceOf(material, source->shape()),
                        source->castShadows(), source});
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
  entry.copies.clear();
  entry.bounds.clear();
  entry.copies.reserve(source.instances().size() * kFloatsPerCopy);
  const ShapeBounds shape = BoundsOf(source.shape());
  for (const engine::MeshInstance& copy : source.instances()) {
    const engine::Mat4 model = source.WorldMatrix(copy);
    AppendCopy(entry.copies, model, copy.tint);
    const float scale = std::max({std::abs(copy.scale.x), std::abs(copy.scale.y), std::abs(copy.scale.z)});
    entry.bounds.push_back({model.MultiplyPoint(shape.centre), shape.radius * scale});
  }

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

  // Filled with the copies in view before each draw.
  gl_.GenBuffers(1, &entry.instances);
  gl_.BindBuffer(GL_ARRAY_BUFFER, entry.instances);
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

void InstanceBatches::Cull(const engine::Mat4& viewProjection, engine::Vec3 eye, float shadowReach) {
  const auto planes = FrustumPlanes(viewProjection);
  for (Batch& batch : batches_) {
    const Entry& entry = entries_.at(batch.source);
    const float drawDistance = batch.source->drawDistance();
    visible_.clear();
    farther_.clear();
    for (size_t i = 0; i < entry.bounds.size(); ++i) {
      const Bounds& b = entry.bounds[i];
      const float away = engine::Distance(b.centre, eye) - b.radius;
      if (drawDistance > 0 && away > drawDistance) continue;
      const bool inside = std::all_of(planes.begin(), planes.end(), [&](const std::array<float, 4>& p) {
        return p[0] * b.centre.x + p[1] * b.centre.y + p[2] * b.centre.z + p[3] >= -b.radius;
      });
      if (!inside) continue;
      std::vector<float>& into = away <= shadowReach && batch.castShadows ? visible_ : farther_;
      const auto first = entry.copies.begin() + static_cast<std::ptrdiff_t>(i * kFloatsPerCopy);
      into.insert(into.end(), first, first + static_cast<std::ptrdiff_t>(kFloatsPerCopy));
    }
    batch.shadowCount = static_cast<GLsizei>(visible_.size() / kFloatsPerCopy);
    visible_.insert(visible_.end(), farther_.begin(), farther_.end());
    batch.count = static_cast<GLsizei>(visible_.size() / kFloatsPerCopy);
    if (batch.count == 0) continue;
    gl_.BindBuffer(GL_ARRAY_BUFFER, entry.instances);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(visible_.size() * sizeof(float)), visible_.data(),
                   GL_STREAM_DRAW);
  }
  gl_.BindBuffer(GL_ARRAY_BUFFER, 0);
}

void InstanceBatches::Free(Entry& entry) {
  if (entry.vertexArray) gl_.DeleteVertexArrays(1, &entry.vertexArray);
  if (entry.instances) gl_.DeleteBuffers(1, &entry.instances);
  entry.vertexArray = entry.instances = 0;
  entry.mesh = nullptr;
  entry.version = 0;
  entry.copies.clear();
  entry.bounds.clear();
}

}  // namespace backends
