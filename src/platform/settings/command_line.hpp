#pragma once
// One command-line reader for every executable: a table of flags, each with the name of its value,
// its help text and the reader that stores it. The same table makes the --help text, so a flag
// cannot be read without being listed, and every program refuses a bad line alike:
//
//   const settings::Flag flags[] = {
//       {"--headless", "", "run without a window", settings::Switch(options.headless)},
//       {"--port", "N", "UDP port (default 5055)", settings::Whole(options.port, 0, 65535)},
//   };
//
// "--help" and "-h" are every program's own and need no row.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/parse_number.hpp"

namespace settings {

// Stores what `text` says, or fills `wanted` with what the flag takes, as it reads after
// "option --flag " ("takes a whole number, not 'x'"). A switch's reader is called with no text.
using FlagReader = std::function<bool(std::string_view text, std::string& wanted)>;

struct Flag {
  std::string_view name;   // "--seed"
  std::string_view value;  // what the help calls its value ("N"); empty for a switch
  std::string_view help;   // one line, or several separated by '\n'
  FlagReader read;
};

struct FlagsRead {
  bool help = false;                 // --help or -h was given
  std::optional<std::string> error;  // the first bad argument, named
};

// Reads `args` (the program's name left out) by the table.
FlagsRead ReadFlags(std::span<const Flag> flags, std::span<const std::string_view> args);
FlagsRead ReadFlags(std::span<const Flag> flags, int argc, char** argv);

// "Usage: PROGRAM [options]" and one aligned line per flag, --help first.
std::string HelpText(std::string_view program, std::span<const Flag> flags);

// Readers for the common kinds of value.
FlagReader Switch(bool& on);
// Any text but the empty one; `what` says what is wanted instead.
FlagReader Text(std::optional<std::string>& out, std::string_view what = "needs a file path");

std::string WholeWanted(std::string_view text, uint64_t min, uint64_t max);

template <class T>
struct StoredAs {
  using type = T;
};
template <class T>
struct StoredAs<std::optional<T>> {
  using type = T;
};

// A whole number from `min` to `max`, into an integer or an optional one.
template <class Out>
FlagReader Whole(Out& out, uint64_t min = 0, uint64_t max = std::numeric_limits<uint64_t>::max()) {
  return [&out, min, max](std::string_view text, std::string& wanted) {
    const std::optional<uint64_t> number = ParseWhole<uint64_t>(text);
    if (!number || *number < min || *number > max) {
      wanted = WholeWanted(text, min, max);
      return false;
    }
    out = static_cast<typename StoredAs<Out>::type>(*number);
    return true;
  };
}

}  // namespace settings
