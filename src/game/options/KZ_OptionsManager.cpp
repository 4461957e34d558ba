/*
 * Turns presses and slider moves on the options panel into stored preferences, and shows the
 * stored values again when the panel is enabled. A handler writes its value first and raises
 * OnOptionsChanged last, because listeners read the preferences back instead of receiving the
 * value. The two radio groups go through Picked, which turns an object name into a number, and
 * then through a Show method that relights the group. The panel sets its controls without
 * notifying, so showing a value does not count as a player's change.
 */
#include "game/options/KZ_OptionsManager.hpp"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "game/options/stored_options.hpp"
#include "game/profile/preference_keys.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

// An unset handle is skipped, which is what lets a panel leave out some of its toggles.
void SetOn(const engine::Handle<engine::Toggle>& toggle, bool on) {
  if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
}

// A radio toggle pressed: nothing when it was on already (it is switched off), else the place of its
// object's name among `names`, or -1 for a name that is none of them.
std::optional<int> Picked(engine::Toggle& toggle, std::initializer_list<const char*> names) {
  if (toggle.isOn()) {
    toggle.setIsOn(false);
    return std::nullopt;
  }
  int at = 0;
  for (const char* name : names) {
    if (toggle.gameObject().name() == name) return at;
    ++at;
  }
  // A wrong name still differs from no result: the callers store nothing for -1, yet they raise
  // OnOptionsChanged.
  return -1;
}

}  // namespace

void KZ_OptionsManager::SetControllerType(engine::Toggle& toggle) {
  // The order of this list is the stored number, so "SteeringWheel" gives 2 and "Joystick " gives
  // 3. Reordering it would change the meaning of values already saved.
  const std::optional<int> type = Picked(toggle, {kTouchscreen, kAccelerometer, kSteeringWheel, kJoystick});
  if (!type) return;
  if (*type >= 0) {
    engine().preferences().SetInt(keys::kControllerType, *type);
    vehicle::Settings().SetMobileController(*type);
    ShowControllerType(*type);
  }
  OnOptionsChanged.Raise();
}

void KZ_OptionsManager::SetQuality(engine::Toggle& toggle) {
  const std::optional<int> level = Picked(toggle, {kLow, kMedium, kHigh});
  if (!level) return;
  if (*level >= 0) {
    // The level is set before the event is raised, since KZ_QualitySettingsApplier::Check reads
    // the engine's current level when it is told.
    engine().Get<engine::DisplaySystem>().quality().SetLevel(*level);
    engine().preferences().SetInt(keys::kQualityLevel, *level);
    ShowQuality(*level);
  }
  OnOptionsChanged.Raise();
}

void KZ_OptionsManager::SetMasterVolume(engine::Slider& slider) {
  engine().preferences().SetFloat(keys::kMasterVolume, slider.value());
  OnOptionsChanged.Raise();
}

void KZ_OptionsManager::SetMusicVolume(engine::Slider& slider) {
  engine().preferences().SetFloat(keys::kMusicVolume, slider.value());
  OnOptionsChanged.Raise();
}

void KZ_OptionsManager::SetDrawDistance(engine::Slider& slider) {
  // The fraction is dropped, not rounded: a slider at 349.9 stores 349.
  engine().preferences().SetInt(keys::kDrawDistance, static_cast<int>(std::trunc(slider.value())));
  OnOptionsChanged.Raise();
}

void KZ_OptionsManager::SetSwitch(std::string_view key, const engine::Toggle& toggle) {
  vehicle::PreferenceHelper::SetBool(engine().preferences(), key, toggle.isOn());
  OnOptionsChanged.Raise();
}

void KZ_OptionsManager::SetLensFlare(engine::Toggle& toggle) { SetSwitch(keys::kLensFlare, toggle); }
void KZ_OptionsManager::SetBloom(engine::Toggle& toggle) { SetSwitch(keys::kBloom, toggle); }
void KZ_OptionsManager::SetMotionBlur(engine::Toggle& toggle) { SetSwitch(keys::kMotionBlur, toggle); }
void KZ_OptionsManager::SetAO(engine::Toggle& toggle) { SetSwitch(keys::kAO, toggle); }
void KZ_OptionsManager::SetAntiAliasing(engine::Toggle& toggle) { SetSwitch(keys::kAntiAliasing, toggle); }
void KZ_OptionsManager::SetShadows(engine::Toggle& toggle) { SetSwitch(keys::kShadows, toggle); }
void KZ_OptionsManager::SetRTReflections(engine::Toggle& toggle) { SetSwitch(keys::kRTReflections, toggle); }
void KZ_OptionsManager::SetSSR(engine::Toggle& toggle) { SetSwitch(keys::kSSR, toggle); }

// Stores nothing; it only makes the listeners read the preferences again.
void KZ_OptionsManager::OnUpdate() { OnOptionsChanged.Raise(); }

void KZ_OptionsManager::QuitGame() { engine().Get<engine::DisplaySystem>().application().Quit(); }

void KZ_OptionsManager::ShowControllerType(int type) {
  if (type == 3) return;  // the joystick has no toggle of its own: the three stay as they are
  SetOn(touch, type == 0);
  SetOn(tilt, type == 1);
  // The field called joystick shows type 2, the place of "SteeringWheel" in SetControllerType's
  // list, not that of "Joystick ".
  SetOn(joystick, type == 2);
}

// A level above 2 leaves the three toggles off.
void KZ_OptionsManager::ShowQuality(int level) {
  SetOn(low, level == 0);
  SetOn(med, level == 1);
  SetOn(high, level == 2);
}

void KZ_OptionsManager::OnEnabled() {
  const engine::Preferences& prefs = engine().preferences();
  // The three toggles are refreshed only as a full set and only while the vehicle package has its
  // mobile controller enabled.
  if (touch && tilt && joystick && vehicle::Settings().mobileControllerEnabled)
    ShowControllerType(options::ControllerType(prefs));
  // Taken from the engine, not from the preferences, so it shows the level in force even if none
  // was ever stored.
  ShowQuality(engine().Get<engine::DisplaySystem>().quality().level());
  SetOn(antiAliasing, options::AntiAliasing(prefs));
  SetOn(shadows, options::Shadows(prefs));
  if (engine::Slider* slider = drawDistance.get())
    slider->SetValueWithoutNotify(static_cast<float>(options::DrawDistance(prefs)));
  if (engine::Slider* slider = masterVolume.get()) slider->SetValueWithoutNotify(options::MasterVolume(prefs));
  if (engine::Slider* slider = musicVolume.get()) slider->SetValueWithoutNotify(options::MusicVolume(prefs));
}
