#pragma once
// The game's fields a script may expect on, by "Component.field": the race's gameplay manager, a
// car's scorer, controller and dress (the local car's, or the car a script names), the music
// player and the clock. Each reads the live value, or says why there is none (no race loaded, no
// car spawned yet).
#include <string>
#include <string_view>

#include "app/script/script.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app::script {

struct FieldReading {
  std::optional<Value> value;
  std::string missing;  // why there is no value
};

enum class FieldKind { Number, OnOff, Text };

struct ExposedField {
  std::string_view name;
  FieldKind kind = FieldKind::Number;
  // Read on a car: the local car's, or that of the object passed (a script's `of OBJECT`).
  bool onCar = false;
  // `car` is null for the local car, and always for a field not read on a car.
  FieldReading (*read)(engine::Engine& engine, engine::GameObject* car);
};

// Null when no field has that name.
const ExposedField* FindExposedField(std::string_view name);
// Every name, comma separated, for messages.
std::string ExposedFieldNames();

}  // namespace app::script
