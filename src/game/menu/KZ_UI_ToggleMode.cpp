/*
 * Copies the stored online choice into the toggle on enabling, and the toggle's state back when
 * SelectMode runs.
 */
#include "game/menu/KZ_UI_ToggleMode.hpp"

#include "game/profile/preference_keys.hpp"
#include "platform/vehicle/vehicle.hpp"

void KZ_UI_ToggleMode::OnCreated() {
  toggle = GetComponent<engine::Toggle>();
  if (!toggle) engine::Log().Error("KZ_UI_ToggleMode on '" + objectName() + "' has no toggle beside it");
}

void KZ_UI_ToggleMode::OnEnabled() {
  // A notifying setter would run SelectMode and store the default as if the player had chosen it.
  if (engine::Toggle* control = toggle.get())
    control->SetIsOnWithoutNotify(vehicle::PreferenceHelper::GetBool(engine().preferences(), keys::kMultiplayer, true));
}

void KZ_UI_ToggleMode::SelectMode() {
  if (engine::Toggle* control = toggle.get())
    vehicle::PreferenceHelper::SetBool(engine().preferences(), keys::kMultiplayer, control->isOn());
}
