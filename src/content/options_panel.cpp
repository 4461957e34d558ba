#include "content/options_panel.hpp"

#include <string>

#include "content/controls_panel.hpp"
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
#include "platform/vehicle/vehicle.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::TextAlignment;
using engine::Vec2;

constexpr float kRowHeight = 64;
constexpr float kCaptionWidth = 360;
constexpr float kControlsLeft = 390;  // where the controls of a row begin
constexpr float kControlsWidth = 660;
constexpr int kFontSize = 30;
// The panel's rows under its title, a caption down the left of each.
constexpr Grid kRows{kTopLeft, {30, -100}, {kCaptionWidth, kRowHeight}, {0, 0}, 1};

// The top of row `n`.
constexpr float RowY(int n) { return kRows.At(n).y; }

// `count` equal controls across a row's controls, at `y` from the panel's top.
constexpr Grid Columns(float y, int count) {
  return {kTopLeft, {kControlsLeft, y}, {kControlsWidth / static_cast<float>(count), kRowHeight - 8}, {0, 0}, count};
}

// The row's caption down the left, at `y` from the panel's top.
void RowCaption(GameObject& panel, const std::string& name, float y, const char* key) {
  Localize(Label(panel, name + " Caption", kTopLeft, {kRows.first.x, y}, kRows.cell, "", kFontSize,
                 TextAlignment::MiddleLeft),
           key);
}

// A toggle with its caption beside the box.
engine::Toggle& Toggle(GameObject& panel, const std::string& name, Vec2 at, float width, const char* key) {
  // The caption is a child of the toggle's own object and starts 64 in, past the box. A choice a
  // quarter of the controls wide, 165, thus has 101 left for its words, hence the smaller font.
  GameObject& object = Part(panel, name, kTopLeft, at, {width, kRowHeight - 8});
  auto& toggle = TouchableControl<engine::Toggle>(object);
  Localize(Label(object, "Caption", kTopLeft, {kRowHeight, 0}, {width - kRowHeight, kRowHeight - 8}, "", 23,
                 TextAlignment::MiddleLeft),
           key);
  return toggle;
}

// The bar is 40 high and starts 12 below the row's top, so it sits in the middle of the 64 high
// row.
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
  // Handles are captured, not the references, so an event raised after either object is gone does
  // nothing. The event's own arguments are dropped and the handler reads the control instead,
  // which lets one Bind serve both clicks and value changes.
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
  // The click is bound and not the value change, since a press alone leaves the value of such a
  // toggle as it was.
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

// The two buttons that pick the lowest and the finest quality level for this run, not stored, in
// cells `first` and the one after of `columns`, a little inside them.
void AddQualityButtons(GameObject& panel, const Grid& columns, int first) {
  auto& buttons = panel.AddComponent<ChangeQualty>();
  engine::Handle<ChangeQualty> owner = &buttons;
  const Vec2 size = columns.cell - Vec2{12, 4}, inset{0, -2};
  buttons.Low = &Localize(Button(panel, "Lowest Quality Button", columns.anchor, columns.At(first) + inset, "",
                                 [owner] {
                                   if (owner) owner->lowww();
                                 }, size, 23),
                          "options.lowest");
  buttons.Medium = &Localize(Button(panel, "Finest Quality Button", columns.anchor, columns.At(first + 1) + inset, "",
                                    [owner] {
                                      if (owner) owner->meddd();
                                    }, size, 23),
                             "options.finest");
}

// The control-type choices are the on-screen controls' kinds: they stand only where mobile controls
// are on (the vehicle package's settings, read each time the panel opens). Elsewhere the button to
// the controls screen takes their place, so no row of choices that do nothing is left.
class ControlTypeRow final : public engine::Component {
 public:
  std::vector<engine::Handle<GameObject>> mobileOnly;
  engine::Handle<GameObject> controlsButton;

  void OnEnabled() override {
    const bool mobile = vehicle::Settings().mobileControllerEnabled;
    for (const auto& part : mobileOnly)
      if (part) part->SetActive(mobile);
    if (controlsButton) controlsButton->SetActive(!mobile);
  }
};

void AddControlTypeRow(GameObject& panel, KZ_OptionsManager& manager) {
  RowCaption(panel, "Controls", RowY(0), "options.controls");
  auto& row = panel.AddComponent<ControlTypeRow>();
  const Grid controllers = Columns(RowY(0), 4);
  manager.touch = &Choice(panel, manager, KZ_OptionsManager::kTouchscreen, controllers.At(0), controllers.cell.x,
                          "options.touch", &KZ_OptionsManager::SetControllerType);
  manager.tilt = &Choice(panel, manager, KZ_OptionsManager::kAccelerometer, controllers.At(1), controllers.cell.x,
                         "options.tilt", &KZ_OptionsManager::SetControllerType);
  manager.joystick = &Choice(panel, manager, KZ_OptionsManager::kSteeringWheel, controllers.At(2), controllers.cell.x,
                             "options.wheel", &KZ_OptionsManager::SetControllerType);
  engine::Toggle& joystick = Choice(panel, manager, KZ_OptionsManager::kJoystick, controllers.At(3),
                                    controllers.cell.x, "options.joystick", &KZ_OptionsManager::SetControllerType);
  for (engine::Toggle* toggle : {manager.touch.get(), manager.tilt.get(), manager.joystick.get(), &joystick})
    row.mobileOnly.emplace_back(&toggle->gameObject());

  // The controls screen is added last, over the rows: looked up when pressed.
  const Grid button = Columns(RowY(0), 2);
  engine::Handle<GameObject> options = &panel;
  row.controlsButton = &Localize(Button(panel, "Controls Button", button.anchor, button.At(0), "", [options] {
    if (engine::Transform* screen = options ? options->transform().Find(kControlsPanelName) : nullptr)
      screen->gameObject().SetActive(true);
  }, button.cell - Vec2{12, 4}, 23), "options.keysAndPad").gameObject();
}

void SkipMusic() {
  // Looked up on each press, so the panel needs no link to the music; in a scene without a
  // MusicSystem the press does nothing.
  if (MusicSystem* music = engine::Engine::Current().FindFirst<MusicSystem>()) music->skipMusic();
}

}  // namespace

KZ_OptionsManager& AddOptionsPanel(GameObject& parent, Vec2 at) {
  GameObject& panel = Panel(parent, kOptionsName, kCentre, at, kOptionsPanelSize);
  auto& manager = panel.AddComponent<KZ_OptionsManager>();
  Style(Localize(Label(panel, "Title", kTop, {0, -10}, {600, 80}, "", kLargeSize), "options.title"), kAccentColor);

  AddControlTypeRow(panel, manager);

  RowCaption(panel, "Quality", RowY(1), "options.quality");
  const Grid levels = Columns(RowY(1), 3);
  manager.low = &Choice(panel, manager, KZ_OptionsManager::kLow, levels.At(0), levels.cell.x, "options.low",
                        &KZ_OptionsManager::SetQuality);
  manager.med = &Choice(panel, manager, KZ_OptionsManager::kMedium, levels.At(1), levels.cell.x, "options.medium",
                        &KZ_OptionsManager::SetQuality);
  manager.high = &Choice(panel, manager, KZ_OptionsManager::kHigh, levels.At(2), levels.cell.x, "options.high",
                         &KZ_OptionsManager::SetQuality);

  // Anti-aliasing where a caption stands, then the shadows and the quality buttons across the controls.
  engine::Toggle& antiAliasing = Toggle(panel, "Anti Aliasing", kRows.At(2), kCaptionWidth, "options.antiAliasing");
  Bind(antiAliasing.onValueChanged, antiAliasing, manager, &KZ_OptionsManager::SetAntiAliasing);
  manager.antiAliasing = &antiAliasing;
  const Grid looks = Columns(RowY(2), 3);
  engine::Toggle& shadows = Toggle(panel, "Shadows", looks.At(0), looks.cell.x, "options.shadows");
  Bind(shadows.onValueChanged, shadows, manager, &KZ_OptionsManager::SetShadows);
  manager.shadows = &shadows;
  AddQualityButtons(panel, looks, 1);

  RowCaption(panel, "Draw Distance", RowY(3), "options.drawDistance");
  engine::Slider& distance =
      Slider(panel, "Draw Distance", RowY(3), options::kMinDrawDistance, options::kMaxDrawDistance);
  distance.setWholeNumbers(true);
  Bind(distance.onValueChanged, distance, manager, &KZ_OptionsManager::SetDrawDistance);
  manager.drawDistance = &distance;

  RowCaption(panel, "Master Volume", RowY(4), "options.masterVolume");
  engine::Slider& master = Slider(panel, "Master Volume", RowY(4), 0, 1);
  Bind(master.onValueChanged, master, manager, &KZ_OptionsManager::SetMasterVolume);
  manager.masterVolume = &master;

  RowCaption(panel, "Music Volume", RowY(5), "options.musicVolume");
  engine::Slider& music = Slider(panel, "Music Volume", RowY(5), 0, 1);
  Bind(music.onValueChanged, music, manager, &KZ_OptionsManager::SetMusicVolume);
  manager.musicVolume = &music;

  MixerSlider<SetVolume>(panel, "Music Mix", RowY(6), "options.musicMix");
  MixerSlider<SetVolumeSFX>(panel, "Effects Mix", RowY(7), "options.effectsMix");

  const float y = RowY(8) - 16;  // set apart from the sliders above
  RowCaption(panel, "Language", y, "options.language");
  Stack lastRow = Stack::Row(kTopLeft, {kControlsLeft, y}, 20);
  constexpr Vec2 kList{340, kRowHeight - 4}, kSkip{300, kRowHeight - 4};
  GameObject& language = Part(panel, "Language", lastRow.anchor(), lastRow.Next(kList), kList);
  engine::Image& face = language.AddComponent<engine::Image>();
  auto& chooser = language.AddComponent<LocalizationDropDownGen2>();
  chooser.dropdown = &language.AddComponent<engine::Dropdown>();
  chooser.dropdown->look = ControlLook();
  face.color = chooser.dropdown->look.fill;
  face.cornerRadius = kCorner;
  Localize(Button(panel, "Next Track Button", lastRow.anchor(), lastRow.Next(kSkip), "", SkipMusic, kSkip),
           "options.nextTrack");
  AddControlsPanel(panel, kOptionsPanelSize);  // last, so that it draws over the rows it covers
  return manager;
}

void AddOptionsApplier(engine::Scene& scene) {
  engine::Engine::Current().CreateObject("Quality Settings", &scene).AddComponent<KZ_QualitySettingsApplier>();
}

}  // namespace content
