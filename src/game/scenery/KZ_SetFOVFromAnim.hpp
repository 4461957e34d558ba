#pragma once
// Lets an animated camera drive the real camera's field of view: every frame, while the real camera
// sits on this object or below it, it takes the animated camera's field of view. Moved elsewhere,
// it keeps its own.
#include "platform/engine/engine.hpp"

class KZ_SetFOVFromAnim : public engine::Component {
 public:
  engine::Handle<engine::Camera> targetCamera;

  void OnEnabled() override { animCamera = GetComponent<engine::Camera>(); }
  void OnFrame() override;

 private:
  engine::Handle<engine::Camera> animCamera;  // on this object
};
