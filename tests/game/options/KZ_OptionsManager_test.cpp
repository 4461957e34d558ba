/*
 * Puts the options panel and the code that applies its settings in one engine and follows a choice
 * from end to end. A setter on the manager takes the slider or toggle it is handed and, as a rule,
 * stores a preference and raises OnOptionsChanged; the tests then read the result from the camera,
 * the audio, the quality settings or the vehicle settings. The panel and the applier both go by
 * the stored preferences, so values a test wants them to start from must be stored before Panel()
 * and the first frame.
 */
#include "game/options/KZ_OptionsManager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "content/assets.hpp"
#include "game/audio/KZ_SoundtrackManager.hpp"
#include "game/options/KZ_QualitySettingsApplier.hpp"
#include "game/profile/preference_keys.hpp"
#include "platform/vehicle/vehicle.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// The options panel's manager with its controls, the race's applier, a main camera and the
// soundtrack player, as a scene holds them.
class OptionsTest : public ::testing::Test {
 protected:
  OptionsTest() {
    content::RegisterAssets(e);
    GameObject& eye = e.CreateObject("Main Camera");
    eye.setTag(Camera::kMainCameraTag);
    camera = &eye.AddComponent<Camera>();
    GameObject& soundtrack = e.CreateObject("Soundtrack");
    music = &soundtrack.AddComponent<AudioSource>();
    music->playOnEnable = false;
    soundtrack.AddComponent<KZ_SoundtrackManager>();
    e.CreateObject("Quality Settings").AddComponent<KZ_QualitySettingsApplier>();
  }

  Toggle& NamedToggle(const std::string& name) { return e.CreateObject(name).AddComponent<Toggle>(); }
  // The top of 2000 used for the draw distance is also the limit a stored distance is clamped to.
  Slider& RangedSlider(float top) {
    auto& slider = e.CreateObject("Slider").AddComponent<Slider>();
    slider.setMaxValue(top);
    return slider;
  }
  // The panel, shown.
  KZ_OptionsManager& Panel() {
    GameObject& go = e.CreateObject("Options");
    // Kept inactive while the references are filled in, so that the manager is enabled, by
    // SetActive(true), with its controls already in place.
    go.SetActive(false);
    auto& manager = go.AddComponent<KZ_OptionsManager>();
    manager.touch = &touch;
    manager.tilt = &tilt;
    // This field receives the steering-wheel toggle. The fixture's own joystick toggle is not
    // wired to the panel and is only passed to SetControllerType.
    manager.joystick = &wheel;
    manager.low = &low;
    manager.med = &medium;
    manager.high = &high;
    manager.antiAliasing = &antiAliasing;
    manager.shadows = &shadows;
    manager.drawDistance = &drawDistance;
    manager.masterVolume = &masterVolume;
    manager.musicVolume = &musicVolume;
    go.SetActive(true);
    return manager;
  }
  QualitySettings& quality() { return e.Get<DisplaySystem>().quality(); }
  Preferences& prefs() { return e.preferences(); }

  // Declared first because the initializers below create their objects through it, and members are
  // built in declaration order.
  Engine e;
  Camera* camera = nullptr;
  AudioSource* music = nullptr;
  // SetControllerType goes by the object's name, and the space that ends "Joystick " is part of
  // the name tested here.
  Toggle &touch = NamedToggle("Touchscreen"), &tilt = NamedToggle("Accelerometer"),
         &wheel = NamedToggle("SteeringWheel"), &joystick = NamedToggle("Joystick ");
  Toggle &low = NamedToggle("Low"), &medium = NamedToggle("Medium"), &high = NamedToggle("High");
  Toggle &antiAliasing = NamedToggle("AntiAliasing"), &shadows = NamedToggle("Shadows");
  Slider &drawDistance = RangedSlider(2000), &masterVolume = RangedSlider(1), &musicVolume = RangedSlider(1);
  int raised = 0;
  // The event is static and outlives the fixture. The destructor has to unsubscribe, or the next
  // raise would run a lambda holding a pointer to a destroyed fixture.
  SubscriptionId counting = KZ_OptionsManager::OnOptionsChanged.Subscribe([this] { ++raised; });
  ~OptionsTest() override { KZ_OptionsManager::OnOptionsChanged.Unsubscribe(counting); }
};

TEST_F(OptionsTest, AFreshInstallShowsTheDefaultsAndTheApplierAppliesThem) {
  vehicle::Settings().mobileControllerEnabled = true;
  // Moves the slider off its expected 500 beforehand, so the check below proves the panel set it.
  drawDistance.SetValueWithoutNotify(1);
  Panel();
  e.Step(kFrame);
  EXPECT_TRUE(touch.isOn());
  EXPECT_FALSE(tilt.isOn() || wheel.isOn());
  EXPECT_TRUE(high.isOn()) << "a first run's quality level";
  EXPECT_FALSE(low.isOn() || medium.isOn());
  EXPECT_TRUE(antiAliasing.isOn());
  EXPECT_FALSE(shadows.isOn());
  EXPECT_EQ(drawDistance.value(), 500);
  EXPECT_EQ(masterVolume.value(), 1);
  EXPECT_EQ(musicVolume.value(), 1);
  EXPECT_EQ(camera->farClipPlane(), 500);
  // The source plays at half the music setting: 1 gives 0.5, and 0.8 gives 0.4 in the next test.
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  EXPECT_EQ(e.Get<AudioSystem>().listenerVolume(), 1);
  EXPECT_EQ(quality().antiAliasing(), quality().levels()[2].antiAliasing);
  EXPECT_FALSE(quality().shadows());
}

TEST_F(OptionsTest, EverySliderAndSwitchIsStoredAtOnceRaisesTheEventAndTakesEffect) {
  KZ_OptionsManager& manager = Panel();
  e.Step(kFrame);
  // The fraction is cut, not rounded: 750.9 is stored as 750, not 751.
  drawDistance.setValue(750.9f);
  manager.SetDrawDistance(drawDistance);
  EXPECT_EQ(prefs().GetInt(keys::kDrawDistance, 0), 750);
  EXPECT_EQ(camera->farClipPlane(), 750);
  masterVolume.setValue(0.3f);
  manager.SetMasterVolume(masterVolume);
  EXPECT_FLOAT_EQ(prefs().GetFloat(keys::kMasterVolume, 0), 0.3f);
  EXPECT_FLOAT_EQ(e.Get<AudioSystem>().listenerVolume(), 0.3f);
  musicVolume.setValue(0.8f);
  manager.SetMusicVolume(musicVolume);
  EXPECT_FLOAT_EQ(music->volume, 0.4f);
  shadows.setIsOn(true);
  manager.SetShadows(shadows);
  EXPECT_TRUE(vehicle::PreferenceHelper::GetBool(prefs(), keys::kShadows));
  EXPECT_TRUE(quality().shadowsDrawn());
  antiAliasing.setIsOn(false);
  manager.SetAntiAliasing(antiAliasing);
  EXPECT_EQ(quality().antiAliasing(), 0);
  EXPECT_EQ(raised, 5);

  struct Stored {
    void (KZ_OptionsManager::*set)(Toggle&);
    std::string_view key;
  };
  // These six are checked for storage and the event alone. Reading back with -1 as the default
  // tells a missing key from a stored 0.
  for (const Stored& s : {Stored{&KZ_OptionsManager::SetLensFlare, keys::kLensFlare},
                          Stored{&KZ_OptionsManager::SetBloom, keys::kBloom},
                          Stored{&KZ_OptionsManager::SetMotionBlur, keys::kMotionBlur},
                          Stored{&KZ_OptionsManager::SetAO, keys::kAO},
                          Stored{&KZ_OptionsManager::SetRTReflections, keys::kRTReflections},
                          Stored{&KZ_OptionsManager::SetSSR, keys::kSSR}}) {
    SCOPED_TRACE(std::string(s.key));
    Toggle& toggle = NamedToggle("Effect");
    toggle.setIsOn(true);
    const int before = raised;
    (manager.*s.set)(toggle);
    EXPECT_EQ(prefs().GetInt(s.key, -1), 1);
    EXPECT_EQ(raised, before + 1);
  }
}

TEST_F(OptionsTest, TheControlTypeIsChosenByTheToggleName) {
  KZ_OptionsManager& manager = Panel();
  manager.SetControllerType(wheel);
  EXPECT_EQ(prefs().GetInt(keys::kControllerType, -1), 2);
  EXPECT_EQ(vehicle::Settings().mobileController(), vehicle::MobileController::SteeringWheel);
  EXPECT_TRUE(wheel.isOn());
  EXPECT_FALSE(touch.isOn() || tilt.isOn());

  manager.SetControllerType(joystick);
  EXPECT_EQ(prefs().GetInt(keys::kControllerType, -1), 3);
  EXPECT_EQ(vehicle::Settings().mobileController(), vehicle::MobileController::Joystick);
  EXPECT_TRUE(wheel.isOn()) << "the joystick leaves the three toggles as they are";

  const int before = raised;
  // The joystick choice left the wheel toggle on, which is why this second call for the wheel does
  // not select it again.
  manager.SetControllerType(wheel);  // on already: switched off, nothing stored, no event
  EXPECT_FALSE(wheel.isOn());
  EXPECT_EQ(prefs().GetInt(keys::kControllerType, -1), 3);
  EXPECT_EQ(raised, before);

  manager.SetControllerType(NamedToggle("Gamepad"));
  EXPECT_EQ(prefs().GetInt(keys::kControllerType, -1), 3) << "an unknown name stores nothing";
  EXPECT_EQ(raised, before + 1) << "but still raises the event";
}

TEST_F(OptionsTest, TheQualityLevelIsChosenByNameAndComesBackAfterARestart) {
  KZ_OptionsManager& manager = Panel();
  manager.SetQuality(medium);
  EXPECT_EQ(quality().level(), 1);
  EXPECT_TRUE(medium.isOn());
  EXPECT_FALSE(low.isOn() || high.isOn());
  manager.SetQuality(medium);
  EXPECT_FALSE(medium.isOn()) << "a toggle already on is only switched off";
  EXPECT_EQ(quality().level(), 1);
  manager.SetQuality(low);
  EXPECT_EQ(quality().level(), 0);

  quality().SetLevel(3);  // a new run starts at its own level; the applier brings the stored one back
  // No setter runs after this, so level 0 can only come from the stored preference.
  e.CreateObject("Quality Settings").AddComponent<KZ_QualitySettingsApplier>();
  e.Step(kFrame);
  EXPECT_EQ(quality().level(), 0);
}

TEST_F(OptionsTest, StoredValuesOutOfRangeAreClampedWithOneWarningEach) {
  prefs().SetFloat(keys::kMasterVolume, 7);
  prefs().SetFloat(keys::kMusicVolume, -1);
  prefs().SetInt(keys::kDrawDistance, 1000000);
  prefs().SetInt(keys::kQualityLevel, 42);
  // The other four are pulled to the nearest end of their range, but 9 falls back to the
  // touchscreen rather than to 3, the joystick.
  prefs().SetInt(keys::kControllerType, 9);
  vehicle::Settings().mobileControllerEnabled = true;
  LogCapture log;
  Panel();
  e.Step(kFrame);
  // Changing the volume by hand and calling Check() proves the applier sets it again, while the
  // count of five below shows that going over the same values does not warn a second time.
  e.Get<AudioSystem>().setListenerVolume(0.5f);
  KZ_QualitySettingsApplier::Instance()->Check();
  EXPECT_EQ(e.Get<AudioSystem>().listenerVolume(), 1);
  EXPECT_EQ(music->volume, 0);
  EXPECT_EQ(camera->farClipPlane(), 2000);
  EXPECT_EQ(quality().level(), 4);
  EXPECT_EQ(masterVolume.value(), 1);
  EXPECT_TRUE(touch.isOn());
  EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
  for (const char* key : {"MasterVolume", "MusicVolume", "DrawDistance", "QualityLevel", "ControllerType"})
    EXPECT_TRUE(log.Contains(LogLevel::Warning, key)) << key;
}

}  // namespace
