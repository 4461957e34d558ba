/*
 * Hides or shows the flame capsules and the glow light as the car's nitro goes on and off, and
 * rescales the flames on each frame that they burn. AddNitroFlames builds these parts and gives
 * the component handles to them; Burn is the one place that switches them, together with the
 * burning flag.
 */
#include "content/cars/nitro_flame.hpp"

#include <string>

#include "content/scene_objects.hpp"

namespace content {
namespace {

constexpr engine::Color kFlameColor{1.0f, 0.55f, 0.1f};
constexpr engine::Color kFlameGlow{1.0f, 0.6f, 0.15f};
constexpr float kFlameRadius = 0.07f, kFlameLength = 0.55f;  // m
constexpr float kGlowIntensity = 2.5f;
constexpr float kGlowRange = 6;  // m

}  // namespace

void NitroFlame::OnCreated() {
  car_ = GetComponent<vehicle::VehicleController>();
  Burn(false);
}

void NitroFlame::OnFrame() {
  const vehicle::VehicleController* car = car_.get();
  const bool on = car && car->nitroActive();
  if (on != burning_) Burn(on);
  if (!burning_) return;
  // A flame never burns the same length twice in a row.
  engine::Random& random = engine().random();
  // Only y is scaled, the capsule's long axis, so a 0.55 m flame varies from about 0.39 to 0.72 m.
  // It grows about its middle, so a long one also reaches some 8 cm forward of the exhaust.
  for (const auto& handle : flames_)
    if (engine::GameObject* flame = handle.get())
      flame->transform().setLocalScale({1, random.Range(0.7f, 1.3f), 1});
}

void NitroFlame::Burn(bool on) {
  burning_ = on;
  for (const auto& flame : flames_)
    if (flame) flame->SetActive(on);
  if (engine::Light* glow = glow_.get()) glow->setEnabled(on);
}

void AddNitroFlames(engine::GameObject& car, float exhaustY, float exhaustZ, float exhaustSpread) {
  auto& nitro = car.AddComponent<NitroFlame>();
  // Capsules stand along y; tipped forward they point out of the exhaust, their middle behind it.
  const engine::Quat backwards = engine::Quat::Euler(90, 0, 0);
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& flame = PlaceChild(car, std::string("Nitro Flame ") + (side < 0 ? "L" : "R"),
                                           {side * exhaustSpread, exhaustY, exhaustZ - kFlameLength / 2}, backwards);
    engine::MeshRenderer& look = Paint(flame, engine::Primitive::Capsule(kFlameRadius, kFlameLength), kFlameColor,
                                       "Nitro Flame");
    look.material()->SetColor(engine::kEmissionColorProperty, kFlameGlow);
    nitro.flames_.emplace_back(&flame);
  }
  engine::GameObject& glow = PlaceChild(car, "Nitro Glow", {0, exhaustY, exhaustZ - 0.6f});
  auto& light = glow.AddComponent<engine::Light>(engine::LightType::Point);
  light.setColor(kFlameGlow);
  light.setIntensity(kGlowIntensity);
  light.setRange(kGlowRange);
  nitro.glow_ = &light;
  // OnCreated may have run before there were any flames or glow to put out, so they are put out
  // here once all are in place.
  nitro.Burn(false);
}

}  // namespace content
