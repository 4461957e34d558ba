#pragma once
// A sky that turns slowly about the vertical: every frame its material's "_Rotation" grows by the
// frame's game time times the speed, so a paused race holds it still.
#include <memory>
#include <string_view>

#include "platform/engine/engine.hpp"

class SkyRotation : public engine::Component {
 public:
  static constexpr std::string_view Rotation = engine::kSkyRotationProperty;

  std::shared_ptr<engine::Material> skybox;  // the sky material turned; nothing turns without one
  float _Rotationspeed = 0;                  // degrees per second

  void OnFrame() override;

 private:
  float _elapsedTime = 0;  // degrees, before _timeScale
  float _timeScale = 1;
};
