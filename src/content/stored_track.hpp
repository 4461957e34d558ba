#pragma once
// The race track a run starts straight into when no menu is shown: the headless demo and an online
// start without --race.
#include "platform/engine/engine.hpp"

namespace content {

// The track stored under "SelectedLevelIndex"; the default track, with an error line, when the stored
// index is not a track of this build.
int StoredTrack(engine::Engine& engine);

}  // namespace content
