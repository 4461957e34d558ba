#include "content/cars/contact_shadow.hpp"

#include <memory>

#include "content/scene_objects.hpp"
#include "game/scenery/KZ_VehicleShadow.hpp"

namespace content {
namespace {

// The patch reaches this far past the body all round, so that its soft rim (half a metre wide) is
// darkest at the body's edge and shows round the car.
constexpr float kMargin = 0.4f;    // m
constexpr float kDarkness = 0.6f;  // the patch's alpha inside the rim
// The standard car's wheel objects sit at the top of their travel, so twice the travel below them
// lies a few centimetres over the road's collider, under the road's paint (drawn up to 9 cm above
// it). Raised by this much the patch lies over the paint and still well under the body.
constexpr float kDropBelowWheel = -0.08f;  // m

// A unit quad in its local x and y, which KZ_VehicleShadow's lying-flat turn lays on the ground.
std::shared_ptr<const engine::Mesh> UnitQuad() {
  static const auto quad = std::make_shared<const engine::Mesh>(
      "Contact Shadow Quad",
      std::vector<engine::Vec3>{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}},
      std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
  return quad;
}

}  // namespace

void AddContactShadow(engine::GameObject& root, const vehicle::CarSpec& chassis) {
  engine::GameObject& shadow = PlaceChild(root, "Shadow", {0, -chassis.chassisHeight, 0});
  shadow.transform().setLocalScale({chassis.chassisSize.x + 2 * kMargin, chassis.chassisSize.z + 2 * kMargin, 1});
  auto material = std::make_shared<engine::Material>("Contact Shadow", std::string(engine::kContactShadowShader));
  material->setColor({0, 0, 0, kDarkness});
  shadow.AddComponent<engine::MeshRenderer>(UnitQuad(), std::move(material)).setCastShadows(false);
  shadow.AddComponent<KZ_VehicleShadow>().dropBelowWheel = kDropBelowWheel;
}

}  // namespace content
