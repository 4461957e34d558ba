/*
 * Lights lamps by parity: time times the flash rate, rounded down, is even or odd, and lamps whose
 * position in the order of adding matches are lit. AddLamp notes the light's intensity first,
 * because OnFrame overwrites it with 0.
 */
#include "content/cars/siren_flasher.hpp"

#include <cmath>

namespace content {

void SirenFlasher::AddLamp(engine::MeshRenderer& lens, engine::Light& light, engine::Color glow) {
  lamps_.push_back({&lens, &light, glow, light.intensity()});
}

void SirenFlasher::OnFrame() {
  const auto phase = static_cast<size_t>(std::floor(engine().time().time() * kFlashesPerSecond)) % 2;
  for (size_t i = 0; i < lamps_.size(); ++i) {
    const bool lit = i % 2 == phase;
    const Lamp& lamp = lamps_[i];
    if (lamp.lens) lamp.lens->material()->SetColor(engine::kEmissionColorProperty, lit ? lamp.glow : engine::Color::Black());
    if (lamp.light) lamp.light->setIntensity(lit ? lamp.intensity : 0);
  }
}

}  // namespace content
