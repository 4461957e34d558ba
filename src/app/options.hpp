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
  // A picture of a windowed run's frame (.png or .ppm): at `screenshotAt` seconds of game time, else the last.
  std::optional<std::string> screenshot;
  std::optional<double> screenshotAt;
  uint64_t seed = 1;
  // Game time to run before quitting; unset: a window runs until closed, the headless demo race 105 s.
  std::optional<double> seconds;
  // A build index to start in instead of the start scene; checked against the build list at start.
  std::optional<int> race;
  // The length of the countdown of every race this run loads, instead of the track's own.
  std::optional<double> raceTime;
  // A developer's catalogue index to race for this run, owned or not; never stored. Checked against
  // the catalogue at start.
  std::optional<int> car;
  // The window's size in points; unset fits it to the desktop.
  std::optional<int> windowWidth, windowHeight;
  // The 3-2-1-GO start; unset: on in a window without a script, off otherwise.
  std::optional<bool> countdown;
  // How many rivals the autopilot drives in an offline race this run, instead of the stored choice.
  std::optional<int> rivals;
  bool offline = false;
  bool autopilot = false;
  std::optional<std::string> nickname;
  // The relay to race on ("HOST:PORT") and the room to meet in there.
  std::optional<std::string> onlineHost;
  uint16_t onlinePort = 0;
  std::optional<std::string> room;
  // Commands to play the game by, one a line.
  std::optional<std::string> script;
  // Where the end-of-run JSON report goes; "-" is stdout.
  std::optional<std::string> report;
};

// Fills `options` from the arguments; on a bad argument returns false with `error` naming it.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
std::string HelpText();

}  // namespace app
