#pragma once
// A collider gives its object a shape in the physics world. A collider with a live Rigidbody on its
// object or a parent moves with that body (solid colliders join its compound shape at their place
// under it); without one it is static and follows its transform when a script moves it. A trigger
// never pushes anything: it reports OnTriggerEnter/Stay/Exit to the components of both objects (and
// of the rigidbody's object when that is a parent) while something overlaps it.
#include <cstdint>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/physics/physic_material.hpp"

namespace engine {

class Rigidbody;
namespace physics_internal {
class WorldState;
struct ColliderState;
}  // namespace physics_internal

// A collider's geometry in its own frame, before the object's scale.
struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 size;                                       // box
  float radius = 0;                                // sphere, capsule
  float height = 0;                                // capsule, end to end
  int axis = 1;                                    // capsule: 0 x, 1 y, 2 z
  const std::vector<Vec3>* vertices = nullptr;     // mesh
  const std::vector<uint32_t>* indices = nullptr;  // mesh: three per triangle
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setIsTrigger(bool trigger);
  // In the object's local space (scaled with it).
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);
  const PhysicMaterial& material() const { return material_; }
  void setMaterial(PhysicMaterial material) { material_ = material; }
  // The rigidbody this collider moves with, or nullptr when it is static.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderShape shape() const = 0;

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  Collider() = default;
  // The geometry changed: the world rebuilds the shape.
  void ShapeChanged();
  physics_internal::ColliderState* state() const { return state_; }

 private:
  friend class physics_internal::WorldState;
  physics_internal::ColliderState* state_ = nullptr;  // set while the collider is in a world
  Vec3 center_;
  PhysicMaterial material_;
  bool trigger_ = false;
};

}  // namespace engine
