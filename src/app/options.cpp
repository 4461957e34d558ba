#include "app/options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/network/protocol/limits.hpp"
#include "platform/network/protocol/utf8.hpp"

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
  if (name.empty() || !ParseUnsigned(text.substr(colon + 1), number) || number == 0 || number > 65535)
    return false;
  host = std::string(name);
  port = static_cast<uint16_t>(number);
  return true;
}

// A flag's value reader: stores what `text` says, or says what it wanted (after "option --flag ").
using ValueReader = std::function<bool(std::string_view text, std::string& wanted)>;

ValueReader Path(std::optional<std::string>& out, const char* what = "needs a file path") {
  return [&out, what](std::string_view text, std::string& wanted) {
    if (text.empty()) {
      wanted = what;
      return false;
    }
    out = std::string(text);
    return true;
  };
}

// A player or room name, as long as the wire lets it be and in the UTF-8 the relay insists on (it
// would otherwise fail much later, as a connection the relay refused).
ValueReader Name(std::optional<std::string>& out) {
  return [&out](std::string_view text, std::string& wanted) {
    if (!net::IsValidUtf8(text)) {
      wanted = "takes a name in UTF-8; the one given holds bytes that are not UTF-8";
      return false;
    }
    if (text.empty() || text.size() > net::kMaxTextBytes) {
      wanted = "takes a name of 1 to " + std::to_string(net::kMaxTextBytes) + " bytes, not '" +
               std::string(text) + "'";
      return false;
    }
    out = std::string(text);
    return true;
  };
}

ValueReader Seconds(std::optional<double>& out) {
  return [&out](std::string_view text, std::string& wanted) {
    double seconds = 0;
    if (!ParseSeconds(text, seconds)) {
      wanted = "takes a number of seconds (0 or more), not '" + std::string(text) + "'";
      return false;
    }
    out = seconds;
    return true;
  };
}

ValueReader Index(std::optional<int>& out) {
  return [&out](std::string_view text, std::string& wanted) {
    int index = 0;
    if (!ParseIndex(text, index)) {
      wanted = "takes an index (0 or more), not '" + std::string(text) + "'";
      return false;
    }
    out = index;
    return true;
  };
}

// "--report --seconds 5" forgot the path; taking the next flag as the value would hide that.
bool LooksLikeAFlag(std::string_view text) {
  return text.size() > 1 && text[0] == '-' && !(text[1] >= '0' && text[1] <= '9') && text[1] != '.';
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
         "  --race-time S      the race's countdown runs S seconds (default: the track's own)\n"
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
  const std::pair<std::string_view, bool*> switches[] = {
      {"--help", &options.help},           {"-h", &options.help},
      {"--headless", &options.headless},   {"--list-scenes", &options.listScenes},
      {"--offline", &options.offline},     {"--autopilot", &options.autopilot},
  };
  const std::pair<std::string_view, ValueReader> valued[] = {
      {"--profile", Path(options.profile)},
      {"--screenshot", Path(options.screenshot)},
      {"--screenshot-at", Seconds(options.screenshotAt)},
      {"--script", Path(options.script)},
      {"--report", Path(options.report, "needs a file path or '-'")},
      {"--seconds", Seconds(options.seconds)},
      {"--race", Index(options.race)},
      {"--race-time", Seconds(options.raceTime)},
      {"--car", Index(options.car)},
      {"--nickname", Name(options.nickname)},
      {"--room", Name(options.room)},
      {"--seed",
       [&](std::string_view text, std::string& wanted) {
         wanted = "takes a whole number, not '" + std::string(text) + "'";
         return ParseUnsigned(text, options.seed);
       }},
      {"--online",
       [&](std::string_view text, std::string& wanted) {
         std::string host;
         wanted = "takes HOST:PORT with a port from 1 to 65535, not '" + std::string(text) + "'";
         if (!ParseHostPort(text, host, options.onlinePort)) return false;
         options.onlineHost = host;
         return true;
       }},
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto flag = [&](const auto& entry) { return entry.first == arg; };
    const auto* on = std::find_if(std::begin(switches), std::end(switches), flag);
    if (on != std::end(switches)) {
      *on->second = true;
      continue;
    }
    const auto* reader = std::find_if(std::begin(valued), std::end(valued), flag);
    if (reader == std::end(valued)) {
      error = "unknown option '" + std::string(arg) + "'";
      return false;
    }
    if (i + 1 >= argc) {
      error = "option " + std::string(arg) + " needs a value";
      return false;
    }
    const std::string_view text = argv[++i];
    if (LooksLikeAFlag(text)) {
      error = "option " + std::string(arg) + " needs a value, not the option '" + std::string(text) + "'";
      return false;
    }
    std::string wanted;
    if (!reader->second(text, wanted)) {
      error = "option " + std::string(arg) + " " + wanted;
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
