/*
 * Lets game values be read by name. The table kFields pairs each name with a flag, true for
 * yes-or-no values, and a function that takes the engine and returns a FieldReading: either a
 * value, or no value and the reason. Most of these functions go through a helper that finds the
 * object owning the value and then applies a small getter to it. The object is looked up again at
 * each read, so no pointer is kept across scene changes. FindExposedField searches the table and
 * ExposedFieldNames lists its names.
 */
#include "app/script/exposed_fields.hpp"

#include <array>

#include "app/script/local_car.hpp"
#include "game/customization/KZ_ModApplier.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace app::script {
namespace {

// A reading without a value, with the reason in its place; successful readings leave the reason
// empty.
FieldReading Missing(std::string why) { return {std::nullopt, std::move(why)}; }

// The getter runs only once the race is known to exist, so the getters in the table need no null
// check. The engine parameter is unused here. The getter's own return type goes into Value, which
// is why number getters convert to double themselves while yes-or-no getters return their bool as
// it is.
FieldReading OfRace(engine::Engine&, auto get) {
  KZ_GameplayManager* race = KZ_GameplayManager::Instance();
  if (!race) return Missing("no KZ_GameplayManager in the loaded scenes (no race loaded)");
  return {Value(get(*race)), {}};
}

// Like OfRace, but for the local car: LocalCar fills in `why` when it finds none, and that text
// becomes the reading's reason.
FieldReading OfCar(engine::Engine&, auto get) {
  std::string why;
  vehicle::VehicleController* car = LocalCar(why);
  if (!car) return Missing(why);
  return {Value(get(*car)), {}};
}

// Goes by way of the local car to the scorer on it, so there are two ways to fail, each with its
// own reason: no local car, or a car without a KZ_PlayerManager.
FieldReading OfScorer(engine::Engine&, auto get) {
  std::string why;
  vehicle::VehicleController* car = LocalCar(why);
  if (!car) return Missing(why);
  KZ_PlayerManager* scorer = car->GetComponent<KZ_PlayerManager>();
  if (!scorer) return Missing("the local car has no KZ_PlayerManager");
  return {Value(get(*scorer)), {}};
}

// The car whose modifications are read: the local car in a race, else the showroom's shown car.
KZ_ModApplier* ModdedCar(std::string& why) {
  // The menu is asked only while no race manager exists, so a race takes precedence if both are
  // loaded. With neither of them, control falls through to LocalCar, and its reason is the one
  // reported.
  if (!KZ_GameplayManager::Instance())
    if (KZ_MainMenuManager* menu = KZ_MainMenuManager::Instance()) {
      // Two links can be missing here, the shown car and its applier. Both end in a null applier
      // and share one reason, and the function returns without trying the local car.
      KZ_PlayerManager* shown = menu->currentCar.get();
      KZ_ModApplier* applier = shown ? shown->ModApplier() : nullptr;
      if (!applier) why = "the showroom shows no car with a KZ_ModApplier";
      return applier;
    }
  vehicle::VehicleController* car = LocalCar(why);
  if (!car) return nullptr;
  // In a race the applier is looked up as a component of the car itself, while the showroom branch
  // asks the scorer for it.
  KZ_ModApplier* applier = car->GetComponent<KZ_ModApplier>();
  if (!applier) why = "the local car has no KZ_ModApplier";
  return applier;
}

// What that car's applier captured from the dress it showed.
FieldReading OfLook(engine::Engine&, auto get) {
  // The getter receives the captured look and may return whatever numeric type the field has: the
  // conversion to double is done here, unlike in OfRace, OfCar and OfScorer. That is why the paint
  // and index rows of the table have no casts.
  std::string why;
  const KZ_ModApplier* applier = ModdedCar(why);
  if (!applier) return Missing(why);
  // This reads Captured(), whereas the "look" in the race record comes from Shown(); the two are
  // separate calls, so do not swap one for the other.
  return {Value(double(get(applier->Captured()))), {}};
}

// Takes one step more than OfLook, from the applier to its upgrade manager, and so can fail for a
// missing car, a missing applier or a missing manager. The levels are converted to double here as
// well.
FieldReading OfUpgrades(engine::Engine&, auto get) {
  std::string why;
  KZ_ModApplier* applier = ModdedCar(why);
  if (!applier) return Missing(why);
  KZ_VehicleUpgrade_UpgradeManager* upgrades = applier->upgradeManager();
  if (!upgrades) return Missing("the car has no KZ_VehicleUpgrade_UpgradeManager");
  return {Value(double(get(*upgrades))), {}};
}

using Look = KZ_ModApplier::Look;
using Upgrades = KZ_VehicleUpgrade_UpgradeManager;
using Race = KZ_GameplayManager;
using Car = vehicle::VehicleController;
using Scorer = KZ_PlayerManager;

// Numbers are read as double so that one comparison serves ints and floats alike.
constexpr auto kFields = std::to_array<ExposedField>({
    {"KZ_GameplayManager.raceStarted", true,
     [](engine::Engine& e) { return OfRace(e, [](Race& r) { return r.raceStarted; }); }},
    {"KZ_GameplayManager.paused", true,
     [](engine::Engine& e) { return OfRace(e, [](Race& r) { return r.paused(); }); }},
    {"KZ_GameplayManager.offlineMode", true,
     [](engine::Engine& e) { return OfRace(e, [](Race& r) { return r.offlineMode; }); }},
    {"KZ_GameplayManager.currentTimer", false,
     [](engine::Engine& e) { return OfRace(e, [](Race& r) { return double{r.currentTimer}; }); }},
    {"KZ_GameplayManager.targetTime", false,
     [](engine::Engine& e) { return OfRace(e, [](Race& r) { return double{r.targetTime}; }); }},
    {"KZ_GameplayManager.speedLimit", false,
     [](engine::Engine& e) { return OfRace(e, [](Race& r) { return double{r.speedLimit}; }); }},
    // Online: how many players' cars the race ranks.
    {"KZ_GameplayManager.allNetworkPlayersInOrder", false,
     [](engine::Engine& e) {
       // The count includes entries that have become empty, which Ranking in the race record
       // skips, so it can exceed the number of players listed there. The cast is spelled out
       // because double{...} rejects a size_t as a narrowing conversion.
       return OfRace(e, [](Race& r) { return static_cast<double>(r.allNetworkPlayersInOrder.size()); });
     }},
    {"KZ_PlayerManager.totalDriftPoints", false,
     [](engine::Engine& e) { return OfScorer(e, [](Scorer& s) { return double{s.totalDriftPoints}; }); }},
    {"KZ_PlayerManager.currentDriftPoints", false,
     [](engine::Engine& e) { return OfScorer(e, [](Scorer& s) { return double{s.currentDriftPoints}; }); }},
    {"KZ_PlayerManager.SubTotalPoints", false,
     [](engine::Engine& e) { return OfScorer(e, [](Scorer& s) { return double{s.SubTotalPoints()}; }); }},
    {"KZ_PlayerManager.totalDriftCoins", false,
     [](engine::Engine& e) { return OfScorer(e, [](Scorer& s) { return double{s.totalDriftCoins}; }); }},
    {"KZ_PlayerManager.currentDriftCoins", false,
     [](engine::Engine& e) { return OfScorer(e, [](Scorer& s) { return double{s.currentDriftCoins}; }); }},
    {"KZ_PlayerManager.SubTotalCoins", false,
     [](engine::Engine& e) { return OfScorer(e, [](Scorer& s) { return double{s.SubTotalCoins()}; }); }},
    {"KZ_PlayerManager.currentMP", false,
     [](engine::Engine& e) { return OfScorer(e, [](Scorer& s) { return double(s.currentMP); }); }},
    {"KZ_PlayerManager.totalDriftTime", false,
     [](engine::Engine& e) { return OfScorer(e, [](Scorer& s) { return double{s.totalDriftTime}; }); }},
    {"KZ_PlayerManager.totalDriftDistance", false,
     [](engine::Engine& e) { return OfScorer(e, [](Scorer& s) { return double{s.totalDriftDistance}; }); }},
    {"KZ_PlayerManager.canScore", true,
     [](engine::Engine& e) { return OfScorer(e, [](Scorer& s) { return s.canScore; }); }},
    {"VehicleController.speed", false,
     [](engine::Engine& e) { return OfCar(e, [](Car& c) { return double{c.speed()}; }); }},
    {"VehicleController.gear", false,
     [](engine::Engine& e) { return OfCar(e, [](Car& c) { return double(c.gear()); }); }},
    {"VehicleController.engineRpm", false,
     [](engine::Engine& e) { return OfCar(e, [](Car& c) { return double{c.engineRpm()}; }); }},
    {"VehicleController.isDrifting", true,
     [](engine::Engine& e) { return OfCar(e, [](Car& c) { return c.isDrifting(); }); }},
    {"VehicleController.canControl", true,
     [](engine::Engine& e) { return OfCar(e, [](Car& c) { return c.canControl; }); }},
    {"VehicleController.nitroActive", true,
     [](engine::Engine& e) { return OfCar(e, [](Car& c) { return c.nitroActive(); }); }},
    {"VehicleController.stabilityAidBroken", true,
     [](engine::Engine& e) { return OfCar(e, [](Car& c) { return c.stabilityAidBroken(); }); }},
    {"VehicleController.maxEngineTorque", false,
     [](engine::Engine& e) { return OfCar(e, [](Car& c) { return double{c.maxEngineTorque}; }); }},
    {"VehicleController.brakeTorque", false,
     [](engine::Engine& e) { return OfCar(e, [](Car& c) { return double{c.brakeTorque}; }); }},
    {"VehicleController.tractionHelperStrength", false,
     [](engine::Engine& e) { return OfCar(e, [](Car& c) { return double{c.tractionHelperStrength}; }); }},
    {"VehicleController.wheelRadius", false,
     [](engine::Engine& e) { return OfCar(e, [](Car& c) { return c.wheels().empty() ? 0.0 : double{c.wheels().front()->radius}; }); }},
    {"KZ_ModApplier.spoilerIndex", false, [](engine::Engine& e) { return OfLook(e, [](Look l) { return l.spoiler; }); }},
    {"KZ_ModApplier.bumperIndex", false, [](engine::Engine& e) { return OfLook(e, [](Look l) { return l.bumper; }); }},
    {"KZ_ModApplier.neonIndex", false, [](engine::Engine& e) { return OfLook(e, [](Look l) { return l.neon; }); }},
    {"KZ_ModApplier.sirenIndex", false, [](engine::Engine& e) { return OfLook(e, [](Look l) { return l.siren; }); }},
    {"KZ_ModApplier.wheelIndex", false, [](engine::Engine& e) { return OfLook(e, [](Look l) { return l.wheel; }); }},
    {"KZ_ModApplier.paint.r", false, [](engine::Engine& e) { return OfLook(e, [](Look l) { return l.paint.r; }); }},
    {"KZ_ModApplier.paint.g", false, [](engine::Engine& e) { return OfLook(e, [](Look l) { return l.paint.g; }); }},
    {"KZ_ModApplier.paint.b", false, [](engine::Engine& e) { return OfLook(e, [](Look l) { return l.paint.b; }); }},
    {"KZ_ModApplier.decal_FIndex", false,
     [](engine::Engine& e) { return OfLook(e, [](Look l) { return l.decals[0]; }); }},
    {"KZ_ModApplier.decal_BIndex", false,
     [](engine::Engine& e) { return OfLook(e, [](Look l) { return l.decals[1]; }); }},
    {"KZ_ModApplier.decal_LIndex", false,
     [](engine::Engine& e) { return OfLook(e, [](Look l) { return l.decals[2]; }); }},
    {"KZ_ModApplier.decal_RIndex", false,
     [](engine::Engine& e) { return OfLook(e, [](Look l) { return l.decals[3]; }); }},
    {"KZ_VehicleUpgrade_UpgradeManager.engineLevel", false,
     [](engine::Engine& e) { return OfUpgrades(e, [](Upgrades& u) { return u.engineLevel; }); }},
    {"KZ_VehicleUpgrade_UpgradeManager.brakeLevel", false,
     [](engine::Engine& e) { return OfUpgrades(e, [](Upgrades& u) { return u.brakeLevel; }); }},
    {"KZ_VehicleUpgrade_UpgradeManager.handlingLevel", false,
     [](engine::Engine& e) { return OfUpgrades(e, [](Upgrades& u) { return u.handlingLevel; }); }},
    {"KZ_API.GetCurrency", false, [](engine::Engine&) { return FieldReading{double(KZ_API::GetCurrency()), {}}; }},
    {"KZ_API.GetDiamond", false, [](engine::Engine&) { return FieldReading{double(KZ_API::GetDiamond()), {}}; }},
    {"Time.timeScale", false,
     [](engine::Engine& e) { return FieldReading{double{e.time().timeScale()}, {}}; }},
});

}  // namespace

// Compares the full name exactly, case included: "VehicleController.speed" is found, "speed" is
// not. An unknown name gives null, which the caller has to check. The pointer leads into the
// constant table, so it stays valid for the whole run. Should a name be listed twice, the first
// row wins.
const ExposedField* FindExposedField(std::string_view name) {
  for (const ExposedField& field : kFields)
    if (field.name == name) return &field;
  return nullptr;
}

std::string ExposedFieldNames() {
  std::string names;
  // The names come in table order. The separator is empty before the first name, so the list
  // neither starts nor ends with a comma; the std::string conversion is what lets the separator, a
  // plain character pointer, be joined with +.
  for (const ExposedField& field : kFields) names += (names.empty() ? "" : ", ") + std::string(field.name);
  return names;
}

}  // namespace app::script
