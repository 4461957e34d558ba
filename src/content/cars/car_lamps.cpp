/*
 * Polls the controller once a frame and rewrites the lens materials only when its flag changes.
 * With no controller the lamps count as off.
 */
#include "content/cars/car_lamps.hpp"

namespace content {

void CarLamps::AddLens(engine::MeshRenderer& lens, engine::Color glow) {
  lenses_.push_back({&lens, glow});
  // A lens added while the lamps are lit must glow now, since Light runs only on a change.
  lens.material()->SetColor(engine::kEmissionColorProperty, lit_ ? glow : engine::Color::Black());
}

void CarLamps::OnCreated() { car_ = GetComponent<vehicle::VehicleController>(); }

void CarLamps::OnFrame() {
  const vehicle::VehicleController* car = car_.get();
  const bool on = car && car->lowBeamHeadlights;
  if (on != lit_) Light(on);
}

void CarLamps::Light(bool on) {
  lit_ = on;
  for (const Lens& lens : lenses_)
    if (engine::MeshRenderer* renderer = lens.renderer.get())
      renderer->material()->SetColor(engine::kEmissionColorProperty, on ? lens.glow : engine::Color::Black());
}

}  // namespace content
