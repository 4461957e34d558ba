#pragma once
// A sky that turns and breathes: besides the turn of SkyRotation, its exposure and its sun light's
// intensity each follow a sine wave at their own speed whose lower half is held at night's level
// (0.12) and whose peak is full day (1). With both speeds 0 they stay at night.
#include <memory>
#include <string_view>

#include "platform/engine/engine.hpp"

class TimeSkyChanger : public engine::Component {
 public:
  static constexpr std::string_view Rotation = engine::kSkyRotationProperty;
  static constexpr std::string_view Exposure = engine::kSkyExposureProperty;

  std::shared_ptr<engine::Material> skybox;     // the sky material
  engine::Handle<engine::Light> DirectionalLight;  // the sun, optional
  float _Rotationspeed = 0;  // degrees per second
  float _Exposurespeed = 0;  // radians of exposure phase per second
  float _DLIGHTspeed = 0;    // radians of light phase per second

  void OnFrame() override;

 private:
  float _elapsedTime = 0;
  float _elapsedTimeForExposure = 0;  // radians
  float _elapsedTimeForDLIGHT = 0;    // radians
  float _timeScale = 1;
};
