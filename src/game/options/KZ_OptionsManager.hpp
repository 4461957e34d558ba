#pragma once
// The options panel: control type, quality level, volumes, draw distance and the effect switches.
// Every control writes its value to the preference store at once and raises OnOptionsChanged; the
// quality level and the control type also go straight to the engine and the vehicle package.
// The control-type and quality toggles are a radio choice the handlers keep themselves (their
// toggles do not switch themselves), picked by the toggle's object name.
#include "platform/engine/engine.hpp"

using OptionsChanged = engine::Event<>;

class KZ_OptionsManager : public engine::Component, public engine::SceneSingleton<KZ_OptionsManager> {
 public:
  // The object names the handlers choose by.
  static constexpr const char* kTouchscreen = "Touchscreen";
  static constexpr const char* kAccelerometer = "Accelerometer";
  static constexpr const char* kSteeringWheel = "SteeringWheel";
  static constexpr const char* kJoystick = "Joystick ";  // with its trailing blank
  static constexpr const char* kLow = "Low";
  static constexpr const char* kMedium = "Medium";
  static constexpr const char* kHigh = "High";

  engine::Handle<engine::Toggle> touch;
  engine::Handle<engine::Toggle> tilt;
  engine::Handle<engine::Toggle> joystick;
  engine::Handle<engine::Toggle> low;
  engine::Handle<engine::Toggle> med;
  engine::Handle<engine::Toggle> high;
  engine::Handle<engine::Toggle> antiAliasing;  // optional
  engine::Handle<engine::Toggle> shadows;       // optional
  engine::Handle<engine::Slider> drawDistance;  // optional
  engine::Handle<engine::Slider> masterVolume;
  engine::Handle<engine::Slider> musicVolume;
  static inline OptionsChanged OnOptionsChanged;

  void SetControllerType(engine::Toggle& toggle);
  void SetQuality(engine::Toggle& toggle);
  void SetMasterVolume(engine::Slider& slider);
  void SetMusicVolume(engine::Slider& slider);
  void SetDrawDistance(engine::Slider& slider);
  void SetLensFlare(engine::Toggle& toggle);
  void SetBloom(engine::Toggle& toggle);
  void SetMotionBlur(engine::Toggle& toggle);
  void SetAO(engine::Toggle& toggle);
  void SetAntiAliasing(engine::Toggle& toggle);
  void SetShadows(engine::Toggle& toggle);
  void SetRTReflections(engine::Toggle& toggle);
  void SetSSR(engine::Toggle& toggle);
  void OnUpdate();
  void QuitGame();

  // Shows the stored options on the panel's controls.
  void OnEnabled() override;

 private:
  void SetSwitch(std::string_view key, const engine::Toggle& toggle);
  void ShowControllerType(int type);
  void ShowQuality(int level);
};
