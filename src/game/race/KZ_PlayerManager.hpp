#pragma once
// The drift scorer on every car's root. On the local player's car it turns sliding into points, a
// multiplier and coins each frame: a slide scores once it has lasted the settings' driftTime, a
// slide that ends keeps its score for a grace time, and when that runs out the slide is banked into
// the race totals and OnDriftScoreAchieved is raised. A hard collision throws the current slide's
// points away. The car's owner streams its current and banked points; other players' copies show
// them. When enabled it also sets the car down on the ground under its first wheel.
//
// Its settings come from KZ_Settings, the speed limit from the scene's KZ_GameplayManager; without a
// manager (the showroom) the frame step does nothing.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/engine.hpp"
#include "platform/localization/localization.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/vehicle.hpp"

class KZ_ModApplier;
class KZ_Settings;

class KZ_PlayerManager : public engine::Component, public network::StreamObserver {
 public:
  using onDriftScoreAchieved = engine::Event<KZ_PlayerManager*>;
  // Raised with the scorer whose slide was banked.
  static inline onDriftScoreAchieved OnDriftScoreAchieved;
  using onSlideCrashed = engine::Event<KZ_PlayerManager*, float>;
  // Raised with the scorer and the points of the slide a collision threw away (more than 0).
  static inline onSlideCrashed OnSlideCrashed;

  // Puts a scorer on a car's root, with the network view that streams it and the vehicle package's
  // network sync, each added only when missing, as every car template must carry them.
  static KZ_PlayerManager& AddTo(engine::GameObject& car);

  float totalDriftPoints = 0;    // banked in this race
  float currentDriftPoints = 0;  // of the slide in progress
  float currentDriftCoins = 0;   // of the slide in progress (fractional)
  float totalDriftCoins = 0;     // banked in this race (fractional)
  int32_t currentMP = 1;         // the multiplier
  // Grows while sliding, shrinks while not, kept within [0, driftTime + 1.5]; s.
  float totalDriftTime = 0;
  float totalDriftDistance = 0;  // m travelled while sliding
  bool canScore = true;          // cleared when the race finishes
  // Offline, a rival's car, driven by the autopilot: it scores as any car but raises neither event,
  // which tell of the local player's slides.
  bool isRival = false;
  // What the score rows and the name tag call the car when no network player owns it: a rival's
  // name, or the local player's own word offline. Empty: the owner's nickname.
  localization::Words racerName;
  // The car's place in the gameplay manager's ranking, 0 for the first; -1 while not ranked.
  int rank = -1;

  // The vehicle controller on this object, cached (looked up again once it has gone).
  vehicle::VehicleController* CarController();
  // The car's modification applier on this object, cached (looked up again once it has gone).
  KZ_ModApplier* ModApplier();
  float SubTotalPoints() const { return totalDriftPoints + currentDriftPoints; }
  float SubTotalCoins() const { return currentDriftCoins + totalDriftCoins; }
  // Another player's car as seen here: in a room, with a network view this client does not own.
  bool IsRemoteCopy() const;
  // The car's network view, cached at creation; null when it has none.
  network::NetworkView* view() const { return view_.get(); }
  // The owner's final score, sent reliably when their race ended: a copy shows it from now on,
  // whatever the stream said last.
  void SetFinalPoints(float points) { n_finalPoints_ = points; }
  // Whether `points` can be this car's final score: from 0 to its live score (on another player's
  // copy, the owner's last streamed points) plus what a slide at the highest multiplier adds while
  // the stream is late.
  bool CouldFinishWith(float points) const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnSerializeView(network::Stream& stream, const network::MessageInfo& info) override;

 private:
  // The settings asset, or the defaults when it did not load (reported once, at creation).
  const KZ_Settings& Settings() const;
  bool MayScoreThisFrame();
  void Score(const KZ_Settings& settings, float dt);
  void PlayCrashSound(const KZ_Settings& settings);
  void SetOnGround();
  void NoDriftZone_OnRedZoneEntered(KZ_PlayerManager* player, float targetSpeed);
  void NoDriftZone_OnRedZoneExited(KZ_PlayerManager* player);

  std::shared_ptr<const KZ_Settings> settings_;
  engine::Handle<vehicle::VehicleController> carController_;
  engine::Handle<KZ_ModApplier> modApplier_;
  engine::Handle<network::NetworkView> view_;
  engine::Vec3 lastPosition_;
  float n_currentDriftPoints_ = 0;  // the owner's last streamed values
  float n_totalDriftPoints_ = 0;
  std::optional<float> n_finalPoints_;
  bool reportedNoCrashClips_ = false;
};
