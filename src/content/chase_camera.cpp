#include "content/chase_camera.hpp"

#include <cmath>

#include "game/scenery/SkyRotation.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {
namespace {

constexpr float kSkyTurnSpeed = 1;  // degrees a second: the clouds go round once in six minutes

}  // namespace

void ChaseCamera::OnLateFrame() {
  const vehicle::VehicleController* car = vehicle::VehicleSceneManager::Get().activePlayerVehicle();
  if (!car) return;
  const engine::Transform& target = car->transform();
  engine::Vec3 flatForward = target.forward();
  flatForward.y = 0;
  // A car pointing straight up or down leaves almost no horizontal part to normalize, so the
  // world's forward stands in for it.
  flatForward = flatForward.SqrLength() > 1e-6f ? flatForward.Normalized() : engine::Vec3::Forward();
  const engine::Vec3 wanted = target.position() - flatForward * distance + engine::Vec3::Up() * height;
  // Frame-rate independent easing; unscaled, so the view settles while the race is paused.
  const float blend = placed_ ? 1 - std::exp(-followRate * engine().time().unscaledDeltaTime()) : 1;
  // At followRate 6 and a frame of 1/60 s the blend is 1 - exp(-0.1), so about 9.5% of the gap
  // closes. On the first frame it is 1 and the camera jumps into place.
  transform().setPosition(engine::Lerp(transform().position(), wanted, blend));
  transform().LookAt(target.position() + flatForward * lookAhead);
  if (auto* camera = GetComponent<engine::Camera>()) {
    // Read once, before any widening: reading it later would take a widened view as the new base.
    if (!placed_) baseFov_ = camera->fieldOfView();
    const float wantedFov = baseFov_ + (car->nitroActive() ? nitroFovKick : 0.0f);
    const float fovBlend = placed_ ? 1 - std::exp(-fovRate * engine().time().unscaledDeltaTime()) : 1;
    camera->setFieldOfView(engine::Lerp(camera->fieldOfView(), wantedFov, fovBlend));
  }
  // Set last, because both blends and the base view above still need to know that this is the
  // first placement.
  placed_ = true;
}

engine::GameObject& AddChaseCamera(engine::Scene& scene) {
  engine::GameObject& camera = engine::Engine::Current().CreateObject("Main Camera", &scene);
  camera.setTag(engine::Camera::kMainCameraTag);
  camera.AddComponent<engine::Camera>().setFarClipPlane(1500);
  camera.AddComponent<ChaseCamera>();
  camera.AddComponent<engine::AudioListener>();
  return camera;
}

void AddDaylight(engine::Scene& scene, bool night) {
  engine::Engine& e = engine::Engine::Current();
  engine::GameObject& sun = e.CreateObject(night ? "Moon" : "Sun", &scene);
  // The moon stands higher and throws a faint, cold light; the road is lit by lamps and headlights.
  sun.transform().setRotation(night ? engine::Quat::Euler(60, 150, 0) : engine::Quat::Euler(50, -30, 0));
  auto& light = sun.AddComponent<engine::Light>(engine::LightType::Directional);
  light.setIntensity(night ? 0.12f : 1.0f);
  light.setColor(night ? engine::Color{0.6f, 0.7f, 1.0f} : engine::Color{1.0f, 0.96f, 0.88f});

  // The settings outlive the scene: start from scratch so one track's night does not darken the next.
  engine::RenderSettings& settings = e.Get<engine::RenderSystem>().settings();
  settings = {};
  settings.sun = &light;
  settings.skybox = std::make_shared<engine::Material>("Sky", "Skybox/Procedural");
  settings.skybox->SetFloat(engine::kSkyRotationProperty, 0);
  settings.skybox->SetFloat(engine::kSkyExposureProperty, night ? 0.12f : 1.0f);
  auto& turn = e.CreateObject("Sky", &scene).AddComponent<SkyRotation>();
  turn.skybox = settings.skybox;
  turn._Rotationspeed = kSkyTurnSpeed;
  if (night) {
    settings.ambientLight = {0.05f, 0.06f, 0.09f, 1};
    settings.fog = true;
    settings.fogColor = {0.03f, 0.04f, 0.07f, 1};
    settings.fogDensity = 0.004f;
  }
}

}  // namespace content
