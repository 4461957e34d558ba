#pragma once
// The game's fields a script may expect on, by "Component.field": the race's gameplay manager, the
// local car's scorer and controller, and the clock. Each reads the live value, or says why there is
// none (no race loaded, no car spawned yet).
#include <string>
#include <string_view>

#include "app/script/script.hpp"

namespace engine {
class Engine;
}

namespace app::script {

struct FieldReading {
  std::optional<Value> value;
  std::string missing;  // why there is no value
};

struct ExposedField {
  std::string_view name;
  bool isBool = false;  // else a number
  FieldReading (*read)(engine::Engine& engine);
};

// Null when no field has that name.
const ExposedField* FindExposedField(std::string_view name);
// Every name, comma separated, for messages.
std::string ExposedFieldNames();

}  // namespace app::script
