/*
 * Scores one car's slides and keeps its points in step across the network. Each frame a gate
 * checks that scene, connection and car allow scoring; then one step updates the slide time, the
 * running points and coins, the banked totals and the multiplier, in that order. Collisions clear
 * the running slide from the physics side. The owner streams its points out; on another player's
 * copy they arrive in separate n_ fields, which the physics step moves into the public ones.
 * No-drift zone events change the speed limit that scoring reads from the gameplay manager.
 */
#include "game/race/KZ_PlayerManager.hpp"

#include <cmath>

#include "game/audio/kz_create_audio_source.hpp"
#include "game/customization/KZ_ModApplier.hpp"
#include "game/profile/KZ_Settings.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_NoDriftZone.hpp"
#include "game/race/drift_multiplier.hpp"

namespace {

// Seconds of grace past driftTime the slide accumulator may hold.
constexpr float kDriftTimeHeadroom = 1.5f;
// Crash sounds are played only when a collision throws away more points than this.
constexpr float kCrashSoundPoints = 10;
constexpr float kCrashVolume = 0.75f;
constexpr float kGroundRayLength = 10;
// How far a final score may run ahead of the car's last streamed points. The stream is unreliable
// and may trail the reliable final; a player whose link dies keeps scoring for up to the relay's
// two-second timeout before its client knows, and its final leaves once it is back.
constexpr float kStreamLagSeconds = 5;

}  // namespace

// The view goes on before the scorer, because the scorer's OnCreated looks it up once and
// registers with it for streaming. Calling this on a car that already has a scorer returns that
// one.
KZ_PlayerManager& KZ_PlayerManager::AddTo(engine::GameObject& car) {
  if (!car.GetComponent<network::NetworkView>()) car.AddComponent<network::NetworkView>();
  if (!car.GetComponent<vehicle::VehicleNetworkSync>()) car.AddComponent<vehicle::VehicleNetworkSync>();
  if (auto* existing = car.GetComponent<KZ_PlayerManager>()) return *existing;
  return car.AddComponent<KZ_PlayerManager>();
}

vehicle::VehicleController* KZ_PlayerManager::CarController() {
  if (!carController_) carController_ = GetComponent<vehicle::VehicleController>();
  return carController_.get();
}

KZ_ModApplier* KZ_PlayerManager::ModApplier() {
  if (!modApplier_) modApplier_ = GetComponent<KZ_ModApplier>();
  return modApplier_.get();
}

// False without a view or outside a room, so offline cars, rivals included, count as local and
// score here.
bool KZ_PlayerManager::IsRemoteCopy() const {
  const network::NetworkView* view = view_.get();
  // Owned, not controlled: the host controls an away player's car, which stays that player's.
  return view && view->client().inRoom() && !view->isOwnerLocal();
}

bool KZ_PlayerManager::CouldFinishWith(float points) const {
  // A copy is judged by the streamed fields, since its public totals may already show a final
  // score given to SetFinalPoints.
  const float live = IsRemoteCopy() ? n_totalDriftPoints_ + n_currentDriftPoints_ : SubTotalPoints();
  const float mostPerSecond = static_cast<float>(int64_t{Settings().driftPointsMP} * kHighestMultiplier);
  // With 2000 live points and a top rate of 500 a second, anything up to 2000 + 500 * 5 = 4500
  // passes. NaN fails the first comparison and is refused.
  return points >= 0 && points <= live + mostPerSecond * kStreamLagSeconds;
}

void KZ_PlayerManager::OnCreated() {
  settings_ = KZ_Settings::Instance();
  if (!settings_)
    engine::Log().Error("KZ_PlayerManager on '" + objectName() +
                        "': the settings asset \"Settings\" did not load; scoring with the default settings");
  // Made ahead for a device that plays them, so that the first crash does not hold up its frame.
  for (const auto& clip : Settings().crashedAudioClips) engine().Get<engine::AudioSystem>().Prepare(clip);
  view_ = GetComponent<network::NetworkView>();
  if (view_) {
    view_->Observe(*this);
  } else {
    engine::Log().Error("KZ_PlayerManager on '" + objectName() +
                        "' has no network view; its points are not streamed to other players");
  }
}

void KZ_PlayerManager::OnEnabled() {
  // The zone events are static and outlive this component, so OnDisabled must undo both
  // subscriptions.
  KZ_NoDriftZone::OnRedZoneEntered.Subscribe(this, &KZ_PlayerManager::NoDriftZone_OnRedZoneEntered);
  KZ_NoDriftZone::OnRedZoneExited.Subscribe(this, &KZ_PlayerManager::NoDriftZone_OnRedZoneExited);
  lastPosition_ = transform().position();
  SetOnGround();
}

void KZ_PlayerManager::OnDisabled() {
  KZ_NoDriftZone::OnRedZoneEntered.Unsubscribe(this, &KZ_PlayerManager::NoDriftZone_OnRedZoneEntered);
  KZ_NoDriftZone::OnRedZoneExited.Unsubscribe(this, &KZ_PlayerManager::NoDriftZone_OnRedZoneExited);
}

const KZ_Settings& KZ_PlayerManager::Settings() const {
  return settings_ ? *settings_ : KZ_Settings::Defaults();
}

// Score dereferences the manager and the car without checking, so it may run only after this has
// returned true. While it returns false the slide time stands still too: no points are gained and
// no grace runs out.
bool KZ_PlayerManager::MayScoreThisFrame() {
  const KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
  if (!manager) return false;
  if (!manager->offlineMode) {
    const network::NetworkClient& client = view_ ? view_->client() : network::Client();
    if (!client.isConnectedAndReady() || IsRemoteCopy()) return false;
  }
  const vehicle::VehicleController* car = CarController();
  return car && car->canControl;
}

void KZ_PlayerManager::OnFrame() {
  if (!MayScoreThisFrame()) return;
  Score(Settings(), engine().time().deltaTime());
}

void KZ_PlayerManager::Score(const KZ_Settings& settings, float dt) {
  const KZ_GameplayManager& manager = *KZ_GameplayManager::Instance();
  const vehicle::VehicleController& car = *CarController();
  const engine::Vec3 previous = lastPosition_, position = transform().position();

  // With canScore cleared the car counts as not sliding, so a slide in progress still runs down
  // and is banked below.
  const bool sliding = canScore && car.speed() >= manager.speedLimit && car.isDrifting();
  if (sliding) {
    totalDriftTime += dt;
    if (totalDriftTime >= settings.driftTime) {
      // Rates in whole numbers, as tuned: the coin rate drops its remainder (10 / 3 = 3).
      const int64_t pointsRate = int64_t{settings.driftPointsMP} * currentMP;
      // Coins are divided by the multiplier that points are multiplied by: with a coin setting of
      // 10, a multiplier of 4 pays 10 / 4 = 2 coins a second while points come four times as fast.
      // currentMP must never be 0 here.
      const int64_t coinsRate = int64_t{settings.driftCoinsMP} / currentMP;
      currentDriftPoints += dt * static_cast<float>(pointsRate);
      currentDriftCoins += dt * static_cast<float>(coinsRate);
    }
    totalDriftDistance += engine::Distance(previous, position);
  } else {
    totalDriftTime -= dt;
  }
  // The cap sets the longest grace. With a driftTime of 1, a five-second slide is held at 2.5 and
  // survives 1.5 s without sliding; a slide of 1.4 s survives only about 0.4 s.
  totalDriftTime = engine::Clamp(totalDriftTime, 0, settings.driftTime + kDriftTimeHeadroom);

  // The test for points above 0 makes each slide bank once, although the time stays below
  // driftTime for many frames afterwards.
  if (currentDriftPoints > 0 && totalDriftTime < settings.driftTime) {
    totalDriftPoints += currentDriftPoints;
    totalDriftCoins += currentDriftCoins;
    currentDriftPoints = 0;
    currentDriftCoins = 0;
    if (!isRival) OnDriftScoreAchieved.Raise(this);
  }

  // 2500 running points give 2, and a slide just banked gives 0. The new multiplier takes effect
  // from the next frame's rates.
  const auto thousands = static_cast<int32_t>(std::floor(currentDriftPoints / 1000));
  currentMP = MultiplierFor(thousands, currentMP);
  lastPosition_ = transform().position();
}

void KZ_PlayerManager::OnPhysicsStep() {
  if (!CarController()) return;
  if (IsRemoteCopy()) {
    // A final score already includes the last slide, so the current points become 0; adding the
    // streamed ones would count that slide twice in SubTotalPoints.
    totalDriftPoints = n_finalPoints_.value_or(n_totalDriftPoints_);
    currentDriftPoints = n_finalPoints_ ? 0 : n_currentDriftPoints_;
  }
}

void KZ_PlayerManager::OnCollisionEnter(const engine::Collision& collision) {
  const KZ_Settings& settings = Settings();
  if (IsRemoteCopy() || !settings.resetDriftPointsAfterCollision || collision.contacts.empty()) return;

  // Knocks from above or below count little, knocks on the car's sides fully.
  const engine::Vec3 normal = collision.contacts.front().normal;
  const engine::Vec3 up = transform().up();
  // A wall with a level normal keeps the full velocity, while flat ground under an upright car
  // scales it to 0. At a relative speed of 10 into such a wall, a head-on hit gives an impact of
  // 10 and one 60 degrees off the normal gives 5.
  const engine::Vec3 v = collision.relativeVelocity * (1 - std::abs(engine::Dot(up, normal)));
  const float m = v.Length();
  const engine::Vec3 direction = m > 0.00001f ? v / m : engine::Vec3::Zero();
  const float impact = m * std::abs(engine::Dot(normal, direction));
  if (impact < settings.minimumCollision) return;
  if (collision.gameObject && (settings.ignoreLayers & engine::LayerBit(collision.gameObject->layer())) != 0)
    return;

  if (currentDriftPoints > kCrashSoundPoints) PlayCrashSound(settings);
  const float lost = currentDriftPoints;
  // Clearing the time as well makes the next slide last the whole driftTime again before it
  // scores.
  totalDriftTime = 0;
  currentDriftPoints = 0;
  if (lost > 0 && !isRival) OnSlideCrashed.Raise(this, lost);
}

void KZ_PlayerManager::PlayCrashSound(const KZ_Settings& settings) {
  const auto& clips = settings.crashedAudioClips;
  if (clips.empty()) {
    if (!reportedNoCrashClips_)
      engine::Log().Warning("KZ_PlayerManager on '" + objectName() +
                            "': the settings list no crashedAudioClips; collisions play no crash sound");
    reportedNoCrashClips_ = true;
    return;
  }
  const auto pick = static_cast<size_t>(engine().random().Range(0, static_cast<int>(clips.size())));
  KZ_CreateAudioSource::NewAudioSource(&gameObject(), "Crashed SFX", 0, 0, kCrashVolume, clips[pick], false,
                                       true, true);
}

void KZ_PlayerManager::OnSerializeView(network::Stream& stream, const network::MessageInfo&) {
  if (stream.isWriting()) {
    stream.Write(currentDriftPoints);
    stream.Write(totalDriftPoints);
    return;
  }
  // Reads must follow the order of the writes above, current before banked. Both go into locals
  // first, so a failed read cannot leave half an update behind.
  const auto current = stream.Read<float>();
  const auto total = stream.Read<float>();
  // A damaged update keeps the last good values (the view reports the problem).
  if (stream.failed()) return;
  n_currentDriftPoints_ = current;
  n_totalDriftPoints_ = total;
}

void KZ_PlayerManager::SetOnGround() {
  const vehicle::WheelCollider* wheel = GetComponentInChildren<vehicle::WheelCollider>();
  if (!wheel) return;
  const engine::Vec3 wheelPosition = wheel->transform().position();
  engine::Vec3 position = transform().position();
  const float gap = std::abs(position.y - wheelPosition.y);
  const auto hit = engine().Get<engine::PhysicsWorld>().Raycast(
      wheelPosition, -engine::Vec3::Up(), kGroundRayLength, engine::kDefaultRaycastLayers);
  if (!hit) return;
  // Only the height changes. With the root 0.3 above the wheel, ground at 2, radius 0.35 and
  // suspension 0.2, the root goes to 2 + 0.3 + 0.35 + 0.1 = 2.75, leaving the wheel's centre at
  // 2.45.
  position.y = hit->point.y + gap + wheel->radius + wheel->suspensionDistance * 0.5f;
  transform().setPosition(position);
}

// Every enabled scorer hears this event, whichever car entered, and writes the same value, so the
// repeats do no harm.
void KZ_PlayerManager::NoDriftZone_OnRedZoneEntered(KZ_PlayerManager*, float targetSpeed) {
  if (KZ_GameplayManager* manager = KZ_GameplayManager::Instance()) manager->speedLimit = targetSpeed;
}

void KZ_PlayerManager::NoDriftZone_OnRedZoneExited(KZ_PlayerManager*) {
  if (KZ_GameplayManager* manager = KZ_GameplayManager::Instance())
    manager->speedLimit = manager->defSpeedLimit;
}
