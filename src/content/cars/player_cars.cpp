/*
 * Fills the resource registry from the car and wheel design lists, one template per entry. The
 * name in the design is the last part of the key, so renaming a design changes the key it is found
 * by.
 */
#include "content/cars/player_cars.hpp"

#include <memory>

#include "content/cars/car_assembly.hpp"
#include "content/cars/car_designs.hpp"
#include "content/cars/car_looks.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void RegisterPlayerCars(engine::Resources& resources) {
  for (const CarDesign& design : PlayerCarDesigns())
    resources.Register("Player Cars/" + design.name, PlayerCarTemplate(design));
  for (const WheelDesign& wheel : WheelDesigns())
    resources.Register("Wheels/" + wheel.name,
                       std::make_shared<engine::Template>(wheel.name, [wheel](engine::GameObject& root) {
                         // The wheel design is captured by copy, so the builder does not depend on
                         // the list still existing.
                         root.AddComponent<vehicle::WheelModel>(wheel.radius);
                         DressWheel(root, wheel.style, wheel.radius);
                       }));
}

}  // namespace content
