/*
 * Turns the command line into an Options object. One table, built by Flags, ties each flag to its
 * help text and to a reader that checks the value and stores it, and both parsing and the help
 * text use that table, so a flag is added in one place. A reader that rejects its text explains
 * what it takes in `wanted` and returns false. Rules between flags wait in ParseOptions until the
 * whole line has been read, so the order of the flags does not matter.
 */
#include "app/options.hpp"

#include <fmt/format.h>

#include <limits>
#include <string_view>
#include <vector>

#include "game/options/stored_options.hpp"
#include "platform/network/network.hpp"
#include "platform/network/protocol/limits.hpp"
#include "platform/network/protocol/names.hpp"
#include "platform/settings/command_line.hpp"
#include "platform/settings/parse_number.hpp"

namespace app {
namespace {

using settings::Flag;
using settings::FlagReader;

// A player or room name, held to the rule the relay holds every name to (it would otherwise fail
// much later, as a connection or a room the relay refused).
FlagReader Name(std::optional<std::string>& out, size_t maxCharacters) {
  // The reader runs after this function has returned, so it holds a reference to the caller's
  // field and a copy of the limit. The field must outlive the reader; the same goes for the
  // readers below.
  return [&out, maxCharacters](std::string_view text, std::string& wanted) {
    // The trimmed name is what gets checked and stored, while the message quotes the text as
    // typed.
    const std::string_view name = net::TrimmedName(text);
    if (const net::NameProblem problem = net::CheckName(name, maxCharacters); problem != net::NameProblem::None) {
      wanted = fmt::format("takes a name of 1 to {} characters with no control or direction-changing characters; "
                           "'{}' {}",
                           maxCharacters, net::Excerpt(text), net::NameProblemText(problem, maxCharacters));
      return false;
    }
    // Copied into a string of its own, since `name` is only a view.
    out = std::string(name);
    return true;
  };
}

FlagReader Seconds(std::optional<double>& out) {
  return [&out](std::string_view text, std::string& wanted) {
    const std::optional<double> seconds = settings::ParseReal(text);
    // Zero is accepted. The missing value is tested first because the comparison dereferences it.
    if (!seconds || *seconds < 0) {
      wanted = fmt::format("takes a number of seconds (0 or more), not '{}'", net::Excerpt(text));
      return false;
    }
    out = *seconds;
    return true;
  };
}

FlagReader Index(std::optional<int>& out) {
  return [&out](std::string_view text, std::string& wanted) {
    const std::optional<uint64_t> n = settings::ParseWhole<uint64_t>(text);
    // Parsed as 64 bits and then held to the range of int, so 2147483648 is refused here instead
    // of changing value in the cast below.
    if (!n || *n > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
      wanted = fmt::format("takes an index (0 or more), not '{}'", net::Excerpt(text));
      return false;
    }
    out = static_cast<int>(*n);
    return true;
  };
}

FlagReader Rivals(std::optional<int>& out) {
  return [&out](std::string_view text, std::string& wanted) {
    const std::optional<uint64_t> n = settings::ParseWhole<uint64_t>(text);
    // The maximum itself is allowed. Zero is a choice too, and differs from leaving the field
    // unset, which keeps the stored number.
    if (!n || *n > static_cast<uint64_t>(options::kMaxRivals)) {
      wanted = fmt::format("takes a number of rivals from 0 to {}, not '{}'", options::kMaxRivals, text);
      return false;
    }
    out = static_cast<int>(*n);
    return true;
  };
}

FlagReader HostPort(Options& options) {
  return [&options](std::string_view text, std::string& wanted) {
    // The host goes through a local, so `onlineHost` is set only once the whole text has parsed.
    // ParseOptions takes its presence to mean that an online race was asked for.
    std::string host;
    if (!network::ParseHostPort(text, host, options.onlinePort)) {
      wanted = fmt::format("takes HOST:PORT with a port from 1 to 65535, not '{}'", net::Excerpt(text));
      return false;
    }
    options.onlineHost = host;
    return true;
  };
}

// "WxH", each side from 320 (160 high) to 16384 points.
FlagReader WindowSize(Options& options) {
  return [&options](std::string_view text, std::string& wanted) {
    constexpr uint64_t kSmallest = 320, kLargest = 16384;
    // Splits at the first x: "1600x900x2" leaves "900x2" as the text for the height.
    const size_t x = text.find('x');
    const bool split = x != std::string_view::npos;
    // Without an x both sides stay unset, so a missing separator ends in the same refusal as a bad
    // number.
    const std::optional<uint64_t> w = split ? settings::ParseWhole<uint64_t>(text.substr(0, x)) : std::nullopt;
    const std::optional<uint64_t> h = split ? settings::ParseWhole<uint64_t>(text.substr(x + 1)) : std::nullopt;
    // The unset cases come first, as the rest dereferences both values. The height's floor is half
    // the width's, so 320x160 passes and 320x159 does not.
    if (!w || !h || *w < kSmallest || *h < kSmallest / 2 || *w > kLargest || *h > kLargest) {
      wanted = fmt::format("takes WxH (e.g. 1600x900), each side from 320 (160 high) to 16384, not '{}'", net::Excerpt(text));
      return false;
    }
    // Stored only after both sides have passed, so a refused size leaves neither field changed.
    options.windowWidth = static_cast<int>(*w);
    options.windowHeight = static_cast<int>(*h);
    return true;
  };
}

FlagReader OnOff(std::optional<bool>& out) {
  return [&out](std::string_view text, std::string& wanted) {
    // Matched exactly, so "On" or "1" is refused.
    if (text != "on" && text != "off") {
      wanted = fmt::format("takes on or off, not '{}'", net::Excerpt(text));
      return false;
    }
    // Written only for a valid word, which keeps an explicit "off" distinct from a flag that was
    // not given.
    out = text == "on";
    return true;
  };
}

// The game's flags, in the order --help lists them.
std::vector<Flag> Flags(Options& o) {
  using settings::Switch;
  using settings::Text;
  // Each row holds the flag, the placeholder for its value (empty for switches), the help with its
  // own line breaks, and a reader. The readers refer to fields of `o`, so the table must not
  // outlive it.
  return {
      {"--headless", "", "run without a window or sound device", Switch(o.headless)},
      {"--profile", "PATH",
       "the preference file (default: $SIDEWAYS_PROFILE, else\n$XDG_DATA_HOME/sideways/profile.db)", Text(o.profile)},
      {"--seed", "N", "seed for the game's random numbers (default 1)", settings::Whole(o.seed)},
      {"--seconds", "S",
       "quit after S seconds of game time (default: a window runs until\nclosed, the headless demo race 105 s)",
       Seconds(o.seconds)},
      {"--list-scenes", "", "print the build list (index, a tab, the name) and quit", Switch(o.listScenes)},
      {"--screenshot", "PATH",
       "save a frame of a windowed run (.png or .ppm): the last one,\nor the one at --screenshot-at",
       Text(o.screenshot)},
      {"--screenshot-at", "S", "take the screenshot after S seconds of game time", Seconds(o.screenshotAt)},
      {"--race", "INDEX", "start an offline race in the track scene at this build index", Index(o.race)},
      {"--race-time", "S", "the race's countdown runs S seconds (default: the track's own)", Seconds(o.raceTime)},
      {"--car", "N",
       "for developers: race the catalogue's car N this run, owned or\nnot; it is stored neither as owned nor as the selected car",
       Index(o.car)},
      {"--window", "WxH", "open the window at W by H points (default: fit the desktop)", WindowSize(o)},
      {"--countdown", "on|off", "the 3-2-1-GO start (default: on in a window without a script)", OnOff(o.countdown)},
      {"--rivals", "N",
       "race N rivals (0 to 7) driven by the autopilot in an offline race\nthis run (default: the stored choice)",
       Rivals(o.rivals)},
      {"--offline", "", "store \"Multiplayer\" off before the race", Switch(o.offline)},
      {"--autopilot", "", "the autopilot drives the local car (always in the headless demo)", Switch(o.autopilot)},
      {"--nickname", "NAME", "the player's name", Name(o.nickname, net::kMaxNicknameCharacters)},
      {"--online", "HOST:PORT", "race online through the relay at HOST:PORT", HostPort(o)},
      {"--room", "NAME", "the room to meet in online (default: any open room, else a new one)", Name(o.room, net::kMaxRoomNameCharacters)},
      {"--script", "FILE", "play the commands in FILE (see docs/scripting.md)", Text(o.script)},
      {"--report", "PATH", "write a JSON report of the run when it ends ('-': stdout)",
       Text(o.report, "needs a file path or '-'")},
  };
}

}  // namespace

std::string HelpText() {
  // The readers need fields to bind to even though nothing is parsed here, so a throwaway Options
  // stands in for them.
  Options unused;
  return settings::HelpText("sideways", Flags(unused));
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  // The readers write straight into `options`, so when this function returns false some fields may
  // already be filled in; only `error` is meaningful then.
  const settings::FlagsRead read = settings::ReadFlags(Flags(options), argc, argv);
  if (read.error) {
    error = *read.error;
    return false;
  }
  options.help = read.help;
  // The time alone would have no file to save to, while a path alone is fine and takes the last
  // frame.
  if (options.screenshotAt && !options.screenshot) {
    error = "option --screenshot-at needs --screenshot PATH";
    return false;
  }
  if (options.room && !options.onlineHost) {
    error = "option --room needs --online HOST:PORT";
    return false;
  }
  // Presence is what counts, not the number: even --rivals 0 is refused together with --online.
  if (options.onlineHost && options.rivals) {
    error = "options --online and --rivals exclude each other: rivals race offline";
    return false;
  }
  // Looks only at the two flags; the stored "Multiplayer" preference plays no part in this check.
  if (options.onlineHost && options.offline) {
    error = "options --online and --offline exclude each other";
    return false;
  }
  return true;
}

}  // namespace app
