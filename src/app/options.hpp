#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  bool listScenes = false;
  std::optional<std::string> profile;
  // A picture of the last frame, written when a windowed run ends (.png or .ppm).
  std::optional<std::string> screenshot;
  uint64_t seed = 1;
  // Game time to run before quitting; unset: a window runs until closed, the headless demo race 105 s.
  std::optional<double> seconds;
  // A build index to start in instead of the start scene; checked against the build list at start.
  std::optional<int> race;
  // A catalogue index stored as "SelectedPlayerCarIndex"; checked against the catalogue at start.
  std::optional<int> car;
  bool offline = false;
  bool autopilot = false;
  std::optional<std::string> nickname;
  // Where the end-of-run JSON report goes; "-" is stdout.
  std::optional<std::string> report;
};

// Fills `options` from the arguments; on a bad argument returns false with `error` naming it.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
std::string HelpText();

}  // namespace app
