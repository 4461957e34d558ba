#include "content/options_panel.hpp"

#include <string>

#include "content/sounds/game_mixer.hpp"
#include "content/ui_parts.hpp"
#include "game/audio/MusicSystem.hpp"
#include "game/audio/SetVolume.hpp"
#include "game/audio/volume_decibels.hpp"
#include "game/options/ChangeQualty.hpp"
#include "game/options/KZ_OptionsManager.hpp"
#include "game/options/KZ_QualitySettingsApplier.hpp"
#include "game/options/LocalizationDropDownGen2.hpp"
#include "game/options/stored_options.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::TextAlignment;
using engine::Vec2;

constexpr Vec2 kPanelSize{1080, 780};
constexpr float kRowHeight = 64;
constexpr float kCaptionWidth = 360;
constexpr float kControlsLeft = 390;  // where the controls of a row begin
constexpr float kControlsWidth = 660;
constexpr int kFontSize = 30;
constexpr engine::Color kListColor{0.16f, 0.17f, 0.22f, 1};

// The row's caption down the left, at `y` from the panel's top.
void RowCaption(GameObject& panel, const std::string& name, float y, const char* key) {
  Localize(Label(panel, name + " Caption", kTopLeft, {30, y}, {kCaptionWidth, kRowHeight}, "", kFontSize,
                 TextAlignment::MiddleLeft),
           key);
}

// A toggle with its caption beside the box.
engine::Toggle& Toggle(GameObject& panel, const std::string& name, Vec2 at, float width, const char* key) {
  GameObject& object = Part(panel, name, kTopLeft, at, {width, kRowHeight - 8});
  auto& toggle = TouchableControl<engine::Toggle>(object);
  Localize(Label(object, "Caption", kTopLeft, {kRowHeight, 0}, {width - kRowHeight, kRowHeight - 8}, "", 23,
                 TextAlignment::MiddleLeft),
           key);
  return toggle;
}

engine::Slider& Slider(GameObject& panel, const std::string& name, float y, float low, float high) {
  auto& slider = TouchableControl<engine::Slider>(
      Part(panel, name, kTopLeft, {kControlsLeft, y - 12}, {kControlsWidth, kRowHeight - 24}));
  slider.setMinValue(low);
  slider.setMaxValue(high);
  return slider;
}

// Calls the manager's `handler` with `control` whenever `event` is raised, while both live.
template <class Control, class... Args>
void Bind(engine::Event<Args...>& event, Control& control, KZ_OptionsManager& manager,
          void (KZ_OptionsManager::*handler)(Control&)) {
  engine::Handle<KZ_OptionsManager> owner = &manager;
  engine::Handle<Control> self = &control;
  event.Subscribe([owner, self, handler](Args...) {
    if (owner && self) ((*owner).*handler)(*self);
  });
}

// A radio choice: the toggles do not switch themselves, the manager's handler does.
engine::Toggle& Choice(GameObject& panel, KZ_OptionsManager& manager, const char* name, Vec2 at, float width,
                       const char* key, void (KZ_OptionsManager::*handler)(engine::Toggle&)) {
  engine::Toggle& toggle = Toggle(panel, name, at, width, key);
  toggle.switchesItself = false;
  Bind(toggle.onClick, toggle, manager, handler);
  return toggle;
}

// A mixer slider showing the mixer's level now.
template <class Setter>
void MixerSlider(GameObject& panel, const std::string& name, float y, const char* key) {
  RowCaption(panel, name, y, key);
  engine::Slider& slider = Slider(panel, name, y, 0, 1);
  auto& setter = slider.gameObject().AddComponent<Setter>();
  setter.mixer = GameMixer();
  float decibels = 0;
  if (setter.mixer) setter.mixer->GetFloat(Setter::kParameter, decibels);
  slider.SetValueWithoutNotify(audio::SliderValueForLevel(decibels));
  engine::Handle<Setter> target = &setter;
  slider.onValueChanged.Subscribe([target](float value) {
    if (target) target->SetLevel(value);
  });
}

// The two buttons that pick the lowest and the finest quality level for this run, not stored.
void AddQualityButtons(GameObject& panel, Vec2 at, float width) {
  auto& buttons = panel.AddComponent<ChangeQualty>();
  engine::Handle<ChangeQualty> owner = &buttons;
  const Vec2 size{width - 12, kRowHeight - 12};
  buttons.Low = &Localize(Button(panel, "Lowest Quality Button", kTopLeft, {at.x, at.y - 2}, "", [owner] {
                              if (owner) owner->lowww();
                            }, size, 23),
                          "options.lowest");
  buttons.Medium = &Localize(Button(panel, "Finest Quality Button", kTopLeft, {at.x + width, at.y - 2}, "",
                                    [owner] {
                                      if (owner) owner->meddd();
                                    }, size, 23),
                             "options.finest");
}

void SkipMusic() {
  if (MusicSystem* music = engine::Engine::Current().FindFirst<MusicSystem>()) music->skipMusic();
}

}  // namespace

KZ_OptionsManager& AddOptionsPanel(GameObject& parent, Vec2 at) {
  GameObject& panel = Panel(parent, kOptionsName, kCentre, at, kPanelSize);
  auto& manager = panel.AddComponent<KZ_OptionsManager>();
  Localize(Label(panel, "Title", kTop, {0, -10}, {600, 80}, "", 48), "options.title");

  float y = -100;
  RowCaption(panel, "Controls", y, "options.controls");
  constexpr float kFour = kControlsWidth / 4;
  manager.touch = &Choice(panel, manager, KZ_OptionsManager::kTouchscreen, {kControlsLeft, y}, kFour,
                          "options.touch", &KZ_OptionsManager::SetControllerType);
  manager.tilt = &Choice(panel, manager, KZ_OptionsManager::kAccelerometer, {kControlsLeft + kFour, y}, kFour,
                         "options.tilt", &KZ_OptionsManager::SetControllerType);
  manager.joystick = &Choice(panel, manager, KZ_OptionsManager::kSteeringWheel, {kControlsLeft + 2 * kFour, y},
                             kFour, "options.wheel", &KZ_OptionsManager::SetControllerType);
  Choice(panel, manager, KZ_OptionsManager::kJoystick, {kControlsLeft + 3 * kFour, y}, kFour, "options.joystick",
         &KZ_OptionsManager::SetControllerType);

  y -= kRowHeight;
  RowCaption(panel, "Quality", y, "options.quality");
  constexpr float kThree = kControlsWidth / 3;
  manager.low = &Choice(panel, manager, KZ_OptionsManager::kLow, {kControlsLeft, y}, kThree, "options.low",
                        &KZ_OptionsManager::SetQuality);
  manager.med = &Choice(panel, manager, KZ_OptionsManager::kMedium, {kControlsLeft + kThree, y}, kThree,
                        "options.medium", &KZ_OptionsManager::SetQuality);
  manager.high = &Choice(panel, manager, KZ_OptionsManager::kHigh, {kControlsLeft + 2 * kThree, y}, kThree,
                         "options.high", &KZ_OptionsManager::SetQuality);

  y -= kRowHeight;
  engine::Toggle& antiAliasing = Toggle(panel, "Anti Aliasing", {30, y}, kCaptionWidth, "options.antiAliasing");
  Bind(antiAliasing.onValueChanged, antiAliasing, manager, &KZ_OptionsManager::SetAntiAliasing);
  manager.antiAliasing = &antiAliasing;
  engine::Toggle& shadows = Toggle(panel, "Shadows", {kControlsLeft, y}, kThree, "options.shadows");
  Bind(shadows.onValueChanged, shadows, manager, &KZ_OptionsManager::SetShadows);
  manager.shadows = &shadows;
  AddQualityButtons(panel, {kControlsLeft + kThree, y}, kThree);

  y -= kRowHeight;
  RowCaption(panel, "Draw Distance", y, "options.drawDistance");
  engine::Slider& distance = Slider(panel, "Draw Distance", y, options::kMinDrawDistance, options::kMaxDrawDistance);
  distance.setWholeNumbers(true);
  Bind(distance.onValueChanged, distance, manager, &KZ_OptionsManager::SetDrawDistance);
  manager.drawDistance = &distance;

  y -= kRowHeight;
  RowCaption(panel, "Master Volume", y, "options.masterVolume");
  engine::Slider& master = Slider(panel, "Master Volume", y, 0, 1);
  Bind(master.onValueChanged, master, manager, &KZ_OptionsManager::SetMasterVolume);
  manager.masterVolume = &master;

  y -= kRowHeight;
  RowCaption(panel, "Music Volume", y, "options.musicVolume");
  engine::Slider& music = Slider(panel, "Music Volume", y, 0, 1);
  Bind(music.onValueChanged, music, manager, &KZ_OptionsManager::SetMusicVolume);
  manager.musicVolume = &music;

  y -= kRowHeight;
  MixerSlider<SetVolume>(panel, "Music Mix", y, "options.musicMix");
  y -= kRowHeight;
  MixerSlider<SetVolumeSFX>(panel, "Effects Mix", y, "options.effectsMix");

  y -= kRowHeight + 16;
  RowCaption(panel, "Language", y, "options.language");
  GameObject& language = Part(panel, "Language", kTopLeft, {kControlsLeft, y}, {340, kRowHeight - 4});
  language.AddComponent<engine::Image>().color = kListColor;
  auto& chooser = language.AddComponent<LocalizationDropDownGen2>();
  chooser.dropdown = &language.AddComponent<engine::Dropdown>();
  Localize(Button(panel, "Next Track Button", kTopLeft, {kControlsLeft + 360, y}, "", SkipMusic,
                  {300, kRowHeight - 4}),
           "options.nextTrack");
  return manager;
}

void AddOptionsApplier(engine::Scene& scene) {
  engine::Engine::Current().CreateObject("Quality Settings", &scene).AddComponent<KZ_QualitySettingsApplier>();
}

}  // namespace content
