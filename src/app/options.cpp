#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

namespace app {
namespace {

bool ParseUnsigned(std::string_view text, uint64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(std::string_view text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

}  // namespace

std::string HelpText() {
  return "Usage: sideways [options]\n"
         "\n"
         "  --help             show this text\n"
         "  --headless         run without a window or sound device\n"
         "  --profile PATH     the preference file (default: $SIDEWAYS_PROFILE, else\n"
         "                     $XDG_DATA_HOME/sideways/profile.db)\n"
         "  --seed N           seed for the game's random numbers (default 1)\n"
         "  --seconds S        quit after S seconds of game time (default: a window runs until\n"
         "                     closed, the headless demo race 105 s)\n"
         "  --list-scenes      print the build list (index, a tab, the name) and quit\n"
         "  --screenshot PATH  save the last frame of a windowed run (.png or .ppm)\n";
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--list-scenes") {
      options.listScenes = true;
    } else if (arg == "--profile") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "option --profile needs a file path";
        return false;
      }
      options.profile = std::string(v);
    } else if (arg == "--screenshot") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "option --screenshot needs a file path";
        return false;
      }
      options.screenshot = std::string(v);
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      if (!ParseUnsigned(v, options.seed)) {
        error = "option --seed takes a whole number, not '" + std::string(v) + "'";
        return false;
      }
    } else if (arg == "--seconds") {
      if (!value(v)) return false;
      double seconds = 0;
      if (!ParseSeconds(v, seconds)) {
        error = "option --seconds takes a number of seconds (0 or more), not '" + std::string(v) + "'";
        return false;
      }
      options.seconds = seconds;
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return false;
    }
  }
  return true;
}

}  // namespace app
