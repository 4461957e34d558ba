#pragma once
// A siren's lamps flashing in turn while the siren is shown: the even lamps, then the odd ones,
// each lit lamp glowing and shining its light, the others dark. Hidden, the siren costs nothing.
#include <vector>

#include "platform/engine/engine.hpp"

namespace content {

class SirenFlasher final : public engine::Component {
 public:
  static constexpr float kFlashesPerSecond = 3;

  void AddLamp(engine::MeshRenderer& lens, engine::Light& light, engine::Color glow);
  void OnFrame() override;

 private:
  struct Lamp {
    engine::Handle<engine::MeshRenderer> lens;
    engine::Handle<engine::Light> light;
    engine::Color glow;
    float intensity;
  };
  std::vector<Lamp> lamps_;
};

}  // namespace content
