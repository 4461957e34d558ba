/*
 * Brings the engine in line with the stored options, once at start and again whenever
 * OnOptionsChanged is raised while this component is enabled. The event carries no detail, so
 * Check reads and applies its whole set each time.
 */
#include "game/options/KZ_QualitySettingsApplier.hpp"

#include "game/audio/KZ_SoundtrackManager.hpp"
#include "game/options/KZ_OptionsManager.hpp"
#include "game/options/stored_options.hpp"

void KZ_QualitySettingsApplier::OnEnabled() {
  KZ_OptionsManager::OnOptionsChanged.Subscribe(this, &KZ_QualitySettingsApplier::OptionsManager_OnOptionsChanged);
}

// The event is static and outlives this object, so a subscription left behind would call into a
// component that is gone.
void KZ_QualitySettingsApplier::OnDisabled() {
  KZ_OptionsManager::OnOptionsChanged.Unsubscribe(this, &KZ_QualitySettingsApplier::OptionsManager_OnOptionsChanged);
}

void KZ_QualitySettingsApplier::OnStarted() {
  engine::QualitySettings& quality = engine().Get<engine::DisplaySystem>().quality();
  const int stored = options::QualityLevel(engine().preferences(), static_cast<int>(quality.levels().size()));
  // Comes before Check, which looks up the anti-aliasing of the level in force. A result of -1
  // means no level was stored, and the engine keeps its own.
  if (stored >= 0) quality.SetLevel(stored);
  Check();
}

void KZ_QualitySettingsApplier::OptionsManager_OnOptionsChanged() { Check(); }

void KZ_QualitySettingsApplier::Check() {
  const engine::Preferences& prefs = engine().preferences();
  if (engine::Camera* camera = engine::Camera::main())
    camera->setFarClipPlane(static_cast<float>(options::DrawDistance(prefs)));
  else
    engine::Log().Error("KZ_QualitySettingsApplier: no main camera to set the draw distance of");
  engine().Get<engine::AudioSystem>().setListenerVolume(options::MasterVolume(prefs));
  // With a stored music volume of 0.8 the source plays at 0.4.
  if (KZ_SoundtrackManager* soundtrack = KZ_SoundtrackManager::Instance(); soundtrack && soundtrack->audioSource)
    soundtrack->audioSource->volume = options::MusicVolume(prefs) * kMusicShare;

  // The switches choose within what the quality level offers.
  engine::QualitySettings& quality = engine().Get<engine::DisplaySystem>().quality();
  const engine::QualityLevel& level = quality.levels()[static_cast<size_t>(quality.level())];
  // The switch can only turn the level's own anti-aliasing on or off; a level that has 0 stays at
  // 0 either way.
  quality.setAntiAliasing(options::AntiAliasing(prefs) ? level.antiAliasing : 0);
  quality.setShadows(options::Shadows(prefs));
}
