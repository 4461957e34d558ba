#pragma once
// Turns a label to face the way the main camera faces, every frame; without a main camera the label
// keeps its last rotation.
#include "platform/engine/engine.hpp"

class KZ_TextToCameraRotation : public engine::Component {
 public:
  void OnFrame() override {
    if (const engine::Camera* camera = engine::Camera::main()) transform().setRotation(camera->transform().rotation());
  }
};
