#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/network/protocol/limits.hpp"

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

bool ParseIndex(std::string_view text, int& out) {
  uint64_t n = 0;
  if (!ParseUnsigned(text, n) || n > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
  out = static_cast<int>(n);
  return true;
}

// "HOST:PORT" with a port from 1 to 65535; the host is a name or an address, in brackets for IPv6.
bool ParseHostPort(std::string_view text, std::string& host, uint16_t& port) {
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view name = text.substr(0, colon);
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  uint64_t number = 0;
  if (name.empty() || !ParseUnsigned(text.substr(colon + 1), number) || number == 0 || number > 65535) return false;
  host = std::string(name);
  port = static_cast<uint16_t>(number);
  return true;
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
         "  --screenshot PATH  save a frame of a windowed run (.png or .ppm): the last one,\n"
         "                     or the one at --screenshot-at\n"
         "  --screenshot-at S  take the screenshot after S seconds of game time\n"
         "  --race INDEX       start an offline race in the track scene at this build index\n"
         "  --car N            race the catalogue's car N (stored as the selected car)\n"
         "  --offline          store \"Multiplayer\" off before the race\n"
         "  --autopilot        the autopilot drives the local car (always in the headless demo)\n"
         "  --nickname NAME    the player's name\n"
         "  --online HOST:PORT race online through the relay at HOST:PORT\n"
         "  --room NAME        the room to meet in online (default: any open room, else a new one)\n"
         "  --script FILE      play the commands in FILE (see docs/scripting.md)\n"
         "  --report PATH      write a JSON report of the run when it ends ('-': stdout)\n";
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      const std::string_view next = argv[i + 1];
      // "--report --seconds 5" forgot the path; taking the next flag as the value would hide that.
      if (next.size() > 1 && next[0] == '-' && !(next[1] >= '0' && next[1] <= '9') && next[1] != '.') {
        error = "option " + std::string(arg) + " needs a value, not the option '" + std::string(next) + "'";
        return false;
      }
      out = next;
      ++i;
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
    } else if (arg == "--screenshot-at") {
      if (!value(v)) return false;
      double seconds = 0;
      if (!ParseSeconds(v, seconds)) {
        error = "option --screenshot-at takes a number of seconds (0 or more), not '" + std::string(v) + "'";
        return false;
      }
      options.screenshotAt = seconds;
    } else if (arg == "--online") {
      if (!value(v)) return false;
      std::string host;
      if (!ParseHostPort(v, host, options.onlinePort)) {
        error = "option --online takes HOST:PORT with a port from 1 to 65535, not '" + std::string(v) + "'";
        return false;
      }
      options.onlineHost = host;
    } else if (arg == "--room") {
      if (!value(v)) return false;
      if (v.empty() || v.size() > net::kMaxTextBytes) {
        error = "option --room takes a name of 1 to " + std::to_string(net::kMaxTextBytes) + " bytes, not '" +
                std::string(v) + "'";
        return false;
      }
      options.room = std::string(v);
    } else if (arg == "--script") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "option --script needs a file path";
        return false;
      }
      options.script = std::string(v);
    } else if (arg == "--offline") {
      options.offline = true;
    } else if (arg == "--autopilot") {
      options.autopilot = true;
    } else if (arg == "--race" || arg == "--car") {
      if (!value(v)) return false;
      int index = 0;
      if (!ParseIndex(v, index)) {
        error = "option " + std::string(arg) + " takes an index (0 or more), not '" + std::string(v) + "'";
        return false;
      }
      (arg == "--race" ? options.race : options.car) = index;
    } else if (arg == "--nickname") {
      if (!value(v)) return false;
      if (v.empty() || v.size() > net::kMaxTextBytes) {
        error = "option --nickname takes a name of 1 to " + std::to_string(net::kMaxTextBytes) +
                " bytes, not '" + std::string(v) + "'";
        return false;
      }
      options.nickname = std::string(v);
    } else if (arg == "--report") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "option --report needs a file path or '-'";
        return false;
      }
      options.report = std::string(v);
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
  if (options.screenshotAt && !options.screenshot) {
    error = "option --screenshot-at needs --screenshot PATH";
    return false;
  }
  if (options.room && !options.onlineHost) {
    error = "option --room needs --online HOST:PORT";
    return false;
  }
  if (options.onlineHost && options.offline) {
    error = "options --online and --offline exclude each other";
    return false;
  }
  return true;
}

}  // namespace app
