#pragma once
// The build list as the game's error messages name it when a scene index is not there.
#include <string>

#include "platform/engine/engine.hpp"

namespace app {

// "1 (Start), 3 (Lobby), ...": every scene's build index and name, in build order.
std::string DescribeScenes(const engine::BuildList& list);

}  // namespace app
