#pragma once
// How a run steps the game: in real time while someone watches, listens or plays along over the
// network; otherwise as fast as the machine goes, a fixed 1/60 s a frame, except while the run talks
// to a relay or hosts one, when its frames keep to the wall clock.
#include <optional>
#include <string>

#include "platform/engine/engine.hpp"

namespace app {

struct RunLoop {
  bool realtime = false;
  // Game time (unscaled seconds) to run for; none: until the game quits (a window's close).
  std::optional<double> length;
  // A picture of the window's frame at `screenshotAt` seconds, else of the last frame.
  std::optional<std::string> screenshot;
  std::optional<double> screenshotAt;
};

// Runs `e` as `loop` says; returns 0, or 1 when the screenshot asked for could not be taken.
int Run(engine::Engine& e, const RunLoop& loop);

}  // namespace app
