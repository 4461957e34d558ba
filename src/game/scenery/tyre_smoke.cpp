#include "game/scenery/tyre_smoke.hpp"

#include "game/scenery/tyre_effects.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace {

// Light grey and half see-through; several overlapping make a thick cloud.
constexpr engine::ParticleLook kSmokeLook{1.8f, 0.8f, 2.4f, 0.7f, 1.6f, {0.95f, 0.95f, 0.95f, 0.7f}};
constexpr float kWakeShare = 0.35f;  // of the car's speed at the tyre a puff is thrown with
constexpr float kScatter = 0.8f;     // m/s of random push every way
constexpr float kPuffHeight = 0.2f;  // of the wheel's radius above the contact patch
constexpr float kLeastOpacity = 0.5f;  // of a puff from a barely sliding tyre; a full slide's is 1

}  // namespace

float TyreSmoke::PuffsPerSecond(float slideLevel) { return kFullRate * engine::Clamp01(slideLevel); }

void TyreSmoke::OnStarted() {
  car_ = GetComponent<vehicle::VehicleController>();
  if (!car_ || !tyre_effects::Drawn(engine())) {
    setEnabled(false);
    return;
  }
  smoke_ = &gameObject().AddComponent<engine::ParticleSystem>(kCapacity, kSmokeLook);
  owed_.assign(car_->wheels().size(), 0);
}

void TyreSmoke::OnFrame() {
  vehicle::VehicleController* car = car_.get();
  engine::ParticleSystem* smoke = smoke_.get();
  if (!car || !smoke) return;
  const float dt = engine().time().deltaTime();
  const engine::Rigidbody* body = car->rigidbody();
  engine::Random& random = engine().random();
  const auto& wheels = car->wheels();
  for (size_t i = 0; i < wheels.size() && i < owed_.size(); ++i) {
    const vehicle::WheelCollider& wheel = *wheels[i];
    const float level = tyre_effects::SlideLevel(wheel);
    if (level <= 0) {
      owed_[i] = 0;
      continue;
    }
    owed_[i] += PuffsPerSecond(level) * dt;
    const engine::Vec3 at = wheel.hitPoint() + wheel.hitNormal() * (wheel.radius * kPuffHeight);
    const engine::Vec3 wake = body ? body->GetPointVelocity(at) * kWakeShare : engine::Vec3{};
    const float opacity = kLeastOpacity + (1 - kLeastOpacity) * level;
    for (; owed_[i] >= 1; owed_[i] -= 1) {
      const engine::Vec3 scatter{random.Range(-kScatter, kScatter), random.Range(0.0f, kScatter),
                                 random.Range(-kScatter, kScatter)};
      smoke->Emit(at, wake + scatter, opacity, random.Range(0.8f, 1.2f));
    }
  }
}
