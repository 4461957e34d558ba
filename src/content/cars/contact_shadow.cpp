#include "content/cars/contact_shadow.hpp"

#include <memory>

#include "content/scene_objects.hpp"
#include "game/scenery/KZ_VehicleShadow.hpp"

namespace content {
namespace {

// The patch reaches a little past the body, so its soft rim shows round the car.
constexpr float kWidthShare = 1.3f;
constexpr float kLengthShare = 1.15f;
constexpr float kDarkness = 0.55f;  // the patch's alpha at its middle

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
  shadow.transform().setLocalScale(
      {chassis.chassisSize.x * kWidthShare, chassis.chassisSize.z * kLengthShare, 1});
  auto material = std::make_shared<engine::Material>("Contact Shadow", std::string(engine::kContactShadowShader));
  material->setColor({0, 0, 0, kDarkness});
  shadow.AddComponent<engine::MeshRenderer>(UnitQuad(), std::move(material)).setCastShadows(false);
  // The standard car's wheel objects sit at the top of their travel: twice the travel below lies just
  // over the road.
  shadow.AddComponent<KZ_VehicleShadow>().dropBelowWheel = 0;
}

}  // namespace content
