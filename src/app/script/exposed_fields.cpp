/*
 * Reads live game values by a dotted name such as "VehicleController.speed". A row of kFields ties
 * a name to its kind, to whether it is read from a car, and to a reader function; FindExposedField
 * hands out the row and the caller runs its reader. Readers of race, car and walker fields go
 * through the Of... helpers, which find the object anew at that call and pass it to the row's own
 * lambda. If something on the way is absent, the reading has no value but a reason in words. No
 * object is kept between calls, so rows stay usable across scene changes.
 */
#include "app/script/exposed_fields.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "app/script/local_car.hpp"
#include "app/script/scene_lookup.hpp"
#include "game/audio/KZ_SoundtrackManager.hpp"
#include "game/character/CharacterControl.hpp"
#include "game/customization/KZ_ModApplier.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/enterexit/enterexit.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace app::script {
namespace {

// An absent race, car or component becomes a reason instead of a zero, so that "no race loaded"
// can be told from a timer standing at 0.
FieldReading Missing(std::string why) { return {std::nullopt, std::move(why)}; }

// `get` runs only once the race is known to exist, so a row's lambda needs no null check. Its
// return type decides what the Value is built from: a double for a kNumber row, a bool for a
// kOnOff one. Keep the two in step when adding a row.
FieldReading OfRace(auto get) {
  KZ_GameplayManager* race = KZ_GameplayManager::Instance();
  if (!race) return Missing("no KZ_GameplayManager in the loaded scenes (no race loaded)");
  return {Value(get(*race)), {}};
}

// The component T of the car a field reads: on the named object, else on the local car.
template <class T>
T* OnCar(engine::GameObject* on, const char* type, std::string& why) {
  engine::GameObject* car = on;
  // A named object is taken as it is, with no fallback to the local car when it lacks the
  // component; otherwise a mistaken name would quietly read the player's own car.
  if (!car) {
    vehicle::VehicleController* local = LocalCar(why);
    // LocalCar was handed `why`, so the reason is left to it and not overwritten here.
    if (!local) return nullptr;
    car = &local->gameObject();
  }
  T* component = car->GetComponent<T>();
  // The text tells the two cases apart: a named object gives "'<its path>' has no
  // KZ_PlayerManager", no name gives "the local car has no KZ_PlayerManager". `type` is passed in
  // as text because C++ has no portable readable name for T.
  if (!component) why = (on ? "'" + PathOf(*on) + "'" : std::string("the local car")) + " has no " + type;
  return component;
}

// Reads from the controller of the named object or of the local car. For "VehicleController.speed"
// without a name, OnCar finds the local car, the row's lambda calls speed() on it, and the result
// is wrapped as a double.
FieldReading OfCar(engine::GameObject* on, auto get) {
  std::string why;
  vehicle::VehicleController* car = OnCar<vehicle::VehicleController>(on, "VehicleController", why);
  if (!car) return Missing(why);
  return {Value(get(*car)), {}};
}

// Same path as OfCar but for the scorer, so a car that drives without a KZ_PlayerManager gives a
// reason here while its VehicleController fields still read.
FieldReading OfScorer(engine::GameObject* on, auto get) {
  std::string why;
  KZ_PlayerManager* scorer = OnCar<KZ_PlayerManager>(on, "KZ_PlayerManager", why);
  if (!scorer) return Missing(why);
  return {Value(get(*scorer)), {}};
}

// The car whose modifications are read: the named one; the local car in a race, else the
// showroom's shown car.
KZ_ModApplier* ModdedCar(engine::GameObject* on, std::string& why) {
  // The showroom counts only when no object is named and no race exists. With neither a race nor a
  // menu, control falls through to OnCar, which looks for a local car and explains its absence.
  if (!on && !KZ_GameplayManager::Instance())
    if (KZ_MainMenuManager* menu = KZ_MainMenuManager::Instance()) {
      KZ_PlayerManager* shown = menu->currentCar.get();
      // An empty showroom and a shown car without an applier both end as null here and share one
      // reason.
      KZ_ModApplier* applier = shown ? shown->ModApplier() : nullptr;
      if (!applier) why = "the showroom shows no car with a KZ_ModApplier";
      // Returns even when null: going on to OnCar would replace the showroom's reason with one
      // about a local car.
      return applier;
    }
  return OnCar<KZ_ModApplier>(on, "KZ_ModApplier", why);
}

// What that car's applier captured from the dress it showed.
FieldReading OfLook(engine::GameObject* on, auto get) {
  std::string why;
  // Reads Captured(), while the ranking rows in race_record.cpp take Shown(); mind the difference
  // when comparing a field with the report.
  const KZ_ModApplier* applier = ModdedCar(on, why);
  if (!applier) return Missing(why);
  // The cast lets one helper serve whole-number indices and paint components. It needs
  // parentheses, since double{n} with an int variable is a narrowing error.
  return {Value(double(get(applier->Captured()))), {}};
}

FieldReading OfUpgrades(engine::GameObject* on, auto get) {
  std::string why;
  KZ_ModApplier* applier = ModdedCar(on, why);
  if (!applier) return Missing(why);
  // The upgrades are reached through the applier, not looked up on the car, so the showroom's car
  // works here as well. That leaves two separate failures: no applier, or an applier without an
  // upgrade manager.
  KZ_VehicleUpgrade_UpgradeManager* upgrades = applier->upgradeManager();
  if (!upgrades) return Missing("the car has no KZ_VehicleUpgrade_UpgradeManager");
  return {Value(double(get(*upgrades))), {}};
}

// Silence is a valid reading with empty text, whereas a missing manager or player is a missing
// reading. A comparison with a track name can therefore simply fail during silence, but has a
// reason to show before the music exists.
FieldReading PlayingMusic() {
  KZ_SoundtrackManager* music = KZ_SoundtrackManager::Instance();
  if (!music) return Missing("no KZ_SoundtrackManager yet (the first scene has not started it)");
  const engine::AudioSource* player = music->audioSource.get();
  if (!player) return Missing("the KZ_SoundtrackManager has no audio player");
  // A one-shot sound counts as playing too, even when isPlaying() is false.
  const bool sounding = player->isPlaying() || player->oneShotCount() > 0;
  // A clip may still be set on a player that has stopped, so its name is given only while
  // something sounds; the clip is also tested for null before its name is read.
  return {Value(sounding && player->clip() ? player->clip()->name() : std::string()), {}};
}

// This machine's walker in free roam: the enter/exit manager's active player.
FieldReading OfWalker(auto get) {
  enterexit::EnterExitManager* manager = enterexit::EnterExitManager::Instance();
  if (!manager) return Missing("no EnterExitManager in the loaded scenes (free roam is not loaded)");
  enterexit::EnterExitPlayer* player = manager->activePlayer();
  // No active player and a player without a CharacterControl both give a null walker, and so the
  // same reason below.
  CharacterControl* walker = player ? player->GetComponent<CharacterControl>() : nullptr;
  if (!walker) return Missing("the walker has not spawned yet");
  // Both objects are passed since the rows differ in need: the position rows use the walker,
  // inVehicle the player.
  return {Value(get(*player, *walker)), {}};
}

// Degrees from the world's forward (+z) towards its right (+x), 0 to 360, of the car's forward on the
// ground: 90 drives along +x.
double HeadingDegrees(const engine::Transform& car) {
  const engine::Vec3 forward = car.forward();
  // x comes first and z second, which puts zero at +z and makes angles grow towards +x. Forward
  // (1, 0, 0) gives atan2(1, 0), or 90. Height is left out, so a slope does not change the
  // heading.
  const double degrees = std::atan2(double{forward.x}, double{forward.z}) * 180.0 / std::numbers::pi;
  // atan2 gives -180 to 180, so the left half is moved up by a full turn: a car facing -x gets -90
  // and reads 270.
  return degrees < 0 ? degrees + 360 : degrees;
}

using Walker = CharacterControl;
using Player = enterexit::EnterExitPlayer;
using Look = KZ_ModApplier::Look;
using Upgrades = KZ_VehicleUpgrade_UpgradeManager;
using Race = KZ_GameplayManager;
using Car = vehicle::VehicleController;
using Scorer = KZ_PlayerManager;
using Object = engine::GameObject;
// The kind must match what the row's reader returns: a double for kNumber, a bool for kOnOff, a
// string for kText.
constexpr FieldKind kNumber = FieldKind::Number, kOnOff = FieldKind::OnOff, kText = FieldKind::Text;
// Tells whether a row's reader uses the object it is given. kOnCar readers pass it on and fall
// back to a default car when it is null; kOfGame readers ignore it.
constexpr bool kOnCar = true, kOfGame = false;

// Numbers are read as double so that one comparison serves ints and floats alike.
constexpr auto kFields = std::to_array<ExposedField>({
    {"KZ_GameplayManager.raceStarted", kOnOff, kOfGame,
     [](engine::Engine&, Object*) { return OfRace([](Race& r) { return r.raceStarted; }); }},
    {"KZ_GameplayManager.paused", kOnOff, kOfGame,
     [](engine::Engine&, Object*) { return OfRace([](Race& r) { return r.paused(); }); }},
    {"KZ_GameplayManager.offlineMode", kOnOff, kOfGame,
     [](engine::Engine&, Object*) { return OfRace([](Race& r) { return r.offlineMode; }); }},
    {"KZ_GameplayManager.currentTimer", kNumber, kOfGame,
     [](engine::Engine&, Object*) { return OfRace([](Race& r) { return double{r.currentTimer}; }); }},
    {"KZ_GameplayManager.targetTime", kNumber, kOfGame,
     [](engine::Engine&, Object*) { return OfRace([](Race& r) { return double{r.targetTime}; }); }},
    {"KZ_GameplayManager.speedLimit", kNumber, kOfGame,
     [](engine::Engine&, Object*) { return OfRace([](Race& r) { return double{r.speedLimit}; }); }},
    // Online: how many players' cars the race ranks.
    {"KZ_GameplayManager.allNetworkPlayersInOrder", kNumber, kOfGame,
     [](engine::Engine&, Object*) {
       // Counts empty entries as well, which Rank in race_record.cpp skips, so this can be higher
       // than the number of rows in the report.
       return OfRace([](Race& r) { return static_cast<double>(r.allNetworkPlayersInOrder.size()); });
     }},
    {"KZ_PlayerManager.totalDriftPoints", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfScorer(on, [](Scorer& s) { return double{s.totalDriftPoints}; }); }},
    {"KZ_PlayerManager.currentDriftPoints", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfScorer(on, [](Scorer& s) { return double{s.currentDriftPoints}; }); }},
    {"KZ_PlayerManager.SubTotalPoints", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfScorer(on, [](Scorer& s) { return double{s.SubTotalPoints()}; }); }},
    {"KZ_PlayerManager.totalDriftCoins", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfScorer(on, [](Scorer& s) { return double{s.totalDriftCoins}; }); }},
    {"KZ_PlayerManager.currentDriftCoins", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfScorer(on, [](Scorer& s) { return double{s.currentDriftCoins}; }); }},
    {"KZ_PlayerManager.SubTotalCoins", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfScorer(on, [](Scorer& s) { return double{s.SubTotalCoins()}; }); }},
    {"KZ_PlayerManager.currentMP", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfScorer(on, [](Scorer& s) { return double(s.currentMP); }); }},
    {"KZ_PlayerManager.totalDriftTime", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfScorer(on, [](Scorer& s) { return double{s.totalDriftTime}; }); }},
    {"KZ_PlayerManager.totalDriftDistance", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfScorer(on, [](Scorer& s) { return double{s.totalDriftDistance}; }); }},
    {"KZ_PlayerManager.canScore", kOnOff, kOnCar,
     [](engine::Engine&, Object* on) { return OfScorer(on, [](Scorer& s) { return s.canScore; }); }},
    {"VehicleController.speed", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return double{c.speed()}; }); }},
    {"VehicleController.gear", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return double(c.gear()); }); }},
    {"VehicleController.engineRpm", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return double{c.engineRpm()}; }); }},
    {"VehicleController.isDrifting", kOnOff, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return c.isDrifting(); }); }},
    {"VehicleController.canControl", kOnOff, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return c.canControl; }); }},
    {"VehicleController.nitroActive", kOnOff, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return c.nitroActive(); }); }},
    {"VehicleController.stabilityAidBroken", kOnOff, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return c.stabilityAidBroken(); }); }},
    {"VehicleController.maxEngineTorque", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return double{c.maxEngineTorque}; }); }},
    {"VehicleController.brakeTorque", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return double{c.brakeTorque}; }); }},
    {"VehicleController.tractionHelperStrength", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return double{c.tractionHelperStrength}; }); }},
    {"VehicleController.wheelRadius", kNumber, kOnCar,
     [](engine::Engine&, Object* on) {
       // The first wheel stands for the whole car. A car without wheels reads 0 and not a missing
       // value; the test also keeps front() from being called on an empty list.
       return OfCar(on, [](Car& c) { return c.wheels().empty() ? 0.0 : double{c.wheels().front()->radius}; });
     }},
    {"VehicleController.position.x", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return double{c.transform().position().x}; }); }},
    {"VehicleController.position.y", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return double{c.transform().position().y}; }); }},
    {"VehicleController.position.z", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return double{c.transform().position().z}; }); }},
    {"VehicleController.heading", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfCar(on, [](Car& c) { return HeadingDegrees(c.transform()); }); }},
    {"KZ_ModApplier.spoilerIndex", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfLook(on, [](Look l) { return l.spoiler; }); }},
    {"KZ_ModApplier.bumperIndex", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfLook(on, [](Look l) { return l.bumper; }); }},
    {"KZ_ModApplier.neonIndex", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfLook(on, [](Look l) { return l.neon; }); }},
    {"KZ_ModApplier.sirenIndex", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfLook(on, [](Look l) { return l.siren; }); }},
    {"KZ_ModApplier.wheelIndex", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfLook(on, [](Look l) { return l.wheel; }); }},
    {"KZ_ModApplier.paint.r", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfLook(on, [](Look l) { return l.paint.r; }); }},
    {"KZ_ModApplier.paint.g", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfLook(on, [](Look l) { return l.paint.g; }); }},
    {"KZ_ModApplier.paint.b", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfLook(on, [](Look l) { return l.paint.b; }); }},
    {"KZ_ModApplier.decal_FIndex", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfLook(on, [](Look l) { return l.decals[0]; }); }},
    {"KZ_ModApplier.decal_BIndex", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfLook(on, [](Look l) { return l.decals[1]; }); }},
    {"KZ_ModApplier.decal_LIndex", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfLook(on, [](Look l) { return l.decals[2]; }); }},
    {"KZ_ModApplier.decal_RIndex", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfLook(on, [](Look l) { return l.decals[3]; }); }},
    {"KZ_VehicleUpgrade_UpgradeManager.engineLevel", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfUpgrades(on, [](Upgrades& u) { return u.engineLevel; }); }},
    {"KZ_VehicleUpgrade_UpgradeManager.brakeLevel", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfUpgrades(on, [](Upgrades& u) { return u.brakeLevel; }); }},
    {"KZ_VehicleUpgrade_UpgradeManager.handlingLevel", kNumber, kOnCar,
     [](engine::Engine&, Object* on) { return OfUpgrades(on, [](Upgrades& u) { return u.handlingLevel; }); }},
    {"KZ_API.GetCurrency", kNumber, kOfGame,
     [](engine::Engine&, Object*) { return FieldReading{double(KZ_API::GetCurrency()), {}}; }},
    {"KZ_API.GetDiamond", kNumber, kOfGame,
     [](engine::Engine&, Object*) { return FieldReading{double(KZ_API::GetDiamond()), {}}; }},
    // The name of what the music player plays (a soundtrack, or a playlist's track); "" when silent.
    {"KZ_SoundtrackManager.audioSource.clip", kText, kOfGame, [](engine::Engine&, Object*) { return PlayingMusic(); }},
    {"CharacterControl.position.x", kNumber, kOfGame,
     [](engine::Engine&, Object*) { return OfWalker([](Player&, Walker& w) { return double{w.transform().position().x}; }); }},
    {"CharacterControl.position.y", kNumber, kOfGame,
     [](engine::Engine&, Object*) { return OfWalker([](Player&, Walker& w) { return double{w.transform().position().y}; }); }},
    {"CharacterControl.position.z", kNumber, kOfGame,
     [](engine::Engine&, Object*) { return OfWalker([](Player&, Walker& w) { return double{w.transform().position().z}; }); }},
    {"CharacterControl.isGrounded", kOnOff, kOfGame,
     [](engine::Engine&, Object*) {
       return OfWalker([](Player&, Walker& w) {
         const auto* mover = w.GetComponent<engine::CharacterController>();
         // A walker without a CharacterController reads as not grounded; it is not reported as
         // missing.
         return mover && mover->isGrounded();
       });
     }},
    {"CharacterControl.crouching", kOnOff, kOfGame,
     [](engine::Engine&, Object*) { return OfWalker([](Player&, Walker& w) { return w.crouching(); }); }},
    {"EnterExitPlayer.inVehicle", kOnOff, kOfGame,
     [](engine::Engine&, Object*) { return OfWalker([](Player& p, Walker&) { return p.inVehicle(); }); }},
    // Every walker in the scene, this machine's and the other players'.
    {"EnterExitManager.walkers", kNumber, kOfGame,
     [](engine::Engine& e, Object*) {
       // Counts without asking for the manager, so outside free roam this reads 0 where the other
       // walker fields give a reason.
       return FieldReading{static_cast<double>(e.FindAll<enterexit::EnterExitPlayer>().size()), {}};
     }},
    {"Time.timeScale", kNumber, kOfGame,
     [](engine::Engine& e, Object*) { return FieldReading{double{e.time().timeScale()}, {}}; }},
});

}  // namespace

// The whole name must match, case included: "VehicleController.speed" is found, "speed" is not.
// The first match wins, so a second row with the same name would never be reached. The pointer
// leads into the constant table and stays valid for the whole run; null means no such field.
const ExposedField* FindExposedField(std::string_view name) {
  for (const ExposedField& field : kFields)
    if (field.name == name) return &field;
  return nullptr;
}

// Lists the names in table order, so moving rows in kFields changes this text.
std::string ExposedFieldNames() {
  std::string names;
  // The separator goes in front of a name, and only once something is there, so the text has no
  // comma at either end: "KZ_GameplayManager.raceStarted, KZ_GameplayManager.paused" and so on.
  for (const ExposedField& field : kFields) names += (names.empty() ? "" : ", ") + std::string(field.name);
  return names;
}

}  // namespace app::script
