#pragma once
// Destroys every active object in the loaded scenes (kept-alive ones included) that carries a tag,
// and returns what it found.
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"

std::vector<engine::Handle<engine::GameObject>> DestroyTagged(engine::Engine& engine, std::string_view tag);
