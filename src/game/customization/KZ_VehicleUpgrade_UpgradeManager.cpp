/*
 * Sets up, starts and raises a car's three level upgrades. Initialize has to run before a raise
 * has any effect, since it fills the handles that the raises and the per-frame mirrors go through.
 * Each upgrade looks after its own value and key, while the manager picks the one to act on and
 * copies the levels out.
 */
#include "game/customization/KZ_VehicleUpgrade_UpgradeManager.hpp"

namespace {

// A child that has the name but lacks the upgrade is reused, so no second object of that name is
// made.
template <class Upgrade>
void EnsureChild(engine::GameObject& holder, const char* name) {
  engine::Transform* child = holder.transform().Find(name);
  if (child && child->gameObject().GetComponent<Upgrade>()) return;
  if (!child) {
    engine::GameObject& made = holder.engine().CreateObject(name, &holder.scene());
    made.transform().SetParent(&holder.transform(), false);
    child = &made.transform();
  }
  child->gameObject().AddComponent<Upgrade>();
}

// At level 4 the check is 5 <= 5 and the level becomes 5; at level 5 it is 6 <= 5, so the level
// stays.
void Raise(customization::UpgradeLevel* upgrade) {
  if (!upgrade) return;
  if (upgrade->level() + 1 <= customization::kMaxUpgradeLevel) upgrade->setLevel(upgrade->level() + 1);
  // Has to follow setLevel, which changes only the number in memory; this call moves the
  // controller's value and stores the level.
  upgrade->UpdateStats();
}

}  // namespace

KZ_VehicleUpgrade_UpgradeManager& KZ_VehicleUpgrade_UpgradeManager::AddTo(engine::GameObject& holder) {
  EnsureChild<KZ_VehicleUpgrade_Engine>(holder, "Engine");
  EnsureChild<KZ_VehicleUpgrade_Brake>(holder, "Brake");
  EnsureChild<KZ_VehicleUpgrade_Handling>(holder, "Handling");
  if (auto* existing = holder.GetComponent<KZ_VehicleUpgrade_UpgradeManager>()) return *existing;
  return holder.AddComponent<KZ_VehicleUpgrade_UpgradeManager>();
}

void KZ_VehicleUpgrade_UpgradeManager::Initialize() {
  // Inside this class the name engine means this handle and hides the inherited engine() accessor.
  engine = GetComponentInChildren<KZ_VehicleUpgrade_Engine>();
  brake = GetComponentInChildren<KZ_VehicleUpgrade_Brake>();
  handling = GetComponentInChildren<KZ_VehicleUpgrade_Handling>();
  if (engine) engine->Initialize();
  if (brake) brake->Initialize();
  if (handling) handling->Initialize();
}

void KZ_VehicleUpgrade_UpgradeManager::UpgradeEngine() { Raise(engine.get()); }
void KZ_VehicleUpgrade_UpgradeManager::UpgradeHandling() { Raise(handling.get()); }
void KZ_VehicleUpgrade_UpgradeManager::UpgradeBrake() { Raise(brake.get()); }

void KZ_VehicleUpgrade_UpgradeManager::OnFrame() {
  if (engine) engineLevel = engine->engineLevel();
  if (brake) brakeLevel = brake->brakeLevel();
  if (handling) handlingLevel = handling->handlingLevel();
}
