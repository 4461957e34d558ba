/*
 * Draws version numbers from one process-wide atomic counter, starting at 1, and places copies by
 * applying their own transform before the object's.
 */
#include "platform/engine/render/mesh_instances.hpp"

#include <atomic>

namespace engine {

uint64_t MeshInstances::NextVersion() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

Mat4 MeshInstances::WorldMatrix(const MeshInstance& instance) const {
  return transform().localToWorldMatrix() *
         Mat4::TRS(instance.position, Quat::Euler(0, instance.yawDegrees, 0), instance.scale);
}

}  // namespace engine
