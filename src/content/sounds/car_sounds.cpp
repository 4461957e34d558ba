#include "content/sounds/car_sounds.hpp"

#include <cmath>

#include "content/sounds/car_sound_mix.hpp"
#include "content/sounds/game_mixer.hpp"
#include "content/sounds/sound_bank.hpp"
#include "game/audio/kz_create_audio_source.hpp"

namespace content {
namespace {

// Heard at full volume within the first distance, fading out by the second (m).
constexpr float kEngineNear = 4, kEngineFar = 120;
constexpr float kSquealNear = 3, kSquealFar = 90;
// The note follows the revs this fast (s), so shifts are heard without a step.
constexpr float kPitchLag = 0.05f;
// The squeal swells faster than it fades, per second.
constexpr float kSquealRise = 4, kSquealFall = 2;
// Guessing the throttle of a copy: speeding up by this much (km/h per s) reads as full throttle.
constexpr float kSpeedingUp = 3;
constexpr float kThrottleGuessRate = 4;

}  // namespace

void CarSounds::OnCreated() {
  car_ = GetComponent<vehicle::VehicleController>();
  if (car_) remoteDrivetrain_ = car_->drivetrain;
}

void CarSounds::OnPhysicsStep() {
  const vehicle::VehicleController* car = car_.get();
  if (car && car->externalController && !asleep_) FollowRemoteRevs(*car, engine().time().fixedDeltaTime());
}

void CarSounds::FollowRemoteRevs(const vehicle::VehicleController& car, float dt) {
  const float spin = car.drivenWheelSpin();
  const float speedingUp = dt > 0 ? (car.speed() - lastSpeed_) / dt : 0;
  lastSpeed_ = car.speed();
  remoteThrottle_ = engine::MoveTowards(remoteThrottle_, speedingUp > kSpeedingUp ? 1.0f : 0.0f, kThrottleGuessRate * dt);
  remoteDrivetrain_.Update(dt, remoteThrottle_, 0, spin, spin, car.maxEngineTorque, car.engineRunning);
}

void CarSounds::SetAsleep(bool asleep) {
  if (asleep == asleep_) return;
  asleep_ = asleep;
  for (engine::AudioSource* player : {engineNote(), tyreSqueal()}) {
    if (!player) continue;
    if (asleep) {
      player->Pause();
    } else {
      player->UnPause();
    }
  }
}

void CarSounds::OnFrame() {
  const vehicle::VehicleController* car = car_.get();
  if (!car) return;
  const engine::Rigidbody* body = car->rigidbody();
  SetAsleep(body && body->IsSleeping());
  if (asleep_) return;
  const float dt = engine().time().deltaTime();

  if (engine::AudioSource* note = engineNote()) {
    const bool remote = car->externalController;
    const LoopMix mix = EngineNoteMix(remote ? remoteDrivetrain_.rpm() : car->engineRpm(),
                                      remote ? remoteThrottle_ : car->inputs().throttle, car->drivetrain);
    pitch_ = pitch_ <= 0 ? mix.pitch : pitch_ + (mix.pitch - pitch_) * (1 - std::exp(-dt / kPitchLag));
    note->pitch = pitch_;
    note->volume = mix.volume;
  }
  if (engine::AudioSource* squeal = tyreSqueal()) {
    const LoopMix mix = TyreSquealMix(TyreSlideSpeed(*car), car->isDrifting());
    squeal_ = engine::MoveTowards(squeal_, mix.volume, (mix.volume > squeal_ ? kSquealRise : kSquealFall) * dt);
    squeal->pitch = mix.pitch;
    squeal->volume = squeal_;
  }
}

void AddCarSounds(engine::GameObject& car) {
  auto& sounds = car.AddComponent<CarSounds>();
  // Through the mixer's effects group, which the options' effects slider sets.
  const std::shared_ptr<const engine::AudioMixerGroup> effects = GameMixerGroup(kEffectsGroup);
  sounds.engineNote_ = KZ_CreateAudioSource::NewAudioSource(effects, &car, "Engine Sound", kEngineNear, kEngineFar, 0,
                                                            BankClip("Sounds/EngineNote"), true, true, false);
  sounds.tyreSqueal_ = KZ_CreateAudioSource::NewAudioSource(effects, &car, "Tyre Sound", kSquealNear, kSquealFar, 0,
                                                            BankClip("Sounds/TyreSqueal"), true, true, false);
}

}  // namespace content
