/*
 * Walks the arguments once against a table of flags and stores what they say. Where a row names a
 * value, the next argument goes to that row's reader, which writes through a reference to the
 * caller's variable, so the variable must outlive the reader. The first bad argument ends the walk
 * with an error, but flags before it have already been stored. The help text is built from the
 * same rows.
 */
#include "platform/settings/command_line.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace settings {
namespace {

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// "--report --seconds 5" forgot the path; taking the next flag as the value would hide that.
// A negative number ("-1") or a fraction ("-.5") is a value, so its own reader can refuse it.
bool LooksLikeAFlag(std::string_view text) {
  // A lone "-" passes as a value; the size check also keeps text[1] in bounds.
  return text.size() > 1 && text[0] == '-' && !(text[1] >= '0' && text[1] <= '9') && text[1] != '.';
}

std::string Shown(const Flag& flag) {
  return flag.value.empty() ? std::string(flag.name) : fmt::format("{} {}", flag.name, flag.value);
}

}  // namespace

FlagsRead ReadFlags(std::span<const Flag> flags, std::span<const std::string_view> args) {
  FlagsRead read;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Help does not end the walk: a bad argument after it still sets the error, so both can be
    // set.
    if (IsHelp(arg)) {
      read.help = true;
      continue;
    }
    const auto flag = std::find_if(flags.begin(), flags.end(), [&](const Flag& f) { return f.name == arg; });
    if (flag == flags.end()) {
      read.error = fmt::format("unknown argument '{}'", arg);
      return read;
    }
    std::string_view text;
    if (!flag->value.empty()) {
      if (i + 1 >= args.size()) {
        read.error = fmt::format("option {} needs a value", arg);
        return read;
      }
      // Stepping i here keeps the value from being looked up as a flag: for "--port 5055" i goes
      // from 0 to 1 and the loop moves on to 2.
      text = args[++i];
      if (LooksLikeAFlag(text)) {
        read.error = fmt::format("option {} needs a value, not the option '{}'", arg, text);
        return read;
      }
    }
    std::string wanted;
    if (!flag->read(text, wanted)) {
      read.error = fmt::format("option {} {}", arg, wanted);
      return read;
    }
  }
  return read;
}

FlagsRead ReadFlags(std::span<const Flag> flags, int argc, char** argv) {
  // With argc 0 the range is empty; otherwise it starts past the program's name.
  const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
  return ReadFlags(flags, args);
}

std::string HelpText(std::string_view program, std::span<const Flag> flags) {
  constexpr std::string_view kHelpFlag = "--help, -h";
  size_t width = kHelpFlag.size();
  for (const Flag& flag : flags) width = std::max(width, Shown(flag).size());
  std::string text = fmt::format("Usage: {} [options]\n\n  {:<{}}  show this text\n", program, kHelpFlag, width);
  for (const Flag& flag : flags) {
    std::string_view help = flag.help;
    std::string shown = Shown(flag);
    // One row per line of help. For "a\nb" the first pass prints "a" beside the flag and drops two
    // characters; the second finds no '\n', prints "b" under it and ends the loop.
    for (size_t end = 0; end != std::string_view::npos;) {
      end = help.find('\n');
      text += fmt::format("  {:<{}}  {}\n", shown, width, help.substr(0, end));
      shown.clear();
      if (end != std::string_view::npos) help.remove_prefix(end + 1);
    }
  }
  return text;
}

FlagReader Switch(bool& on) {
  return [&on](std::string_view, std::string&) {
    on = true;
    return true;
  };
}

FlagReader Text(std::optional<std::string>& out, std::string_view what) {
  return [&out, what](std::string_view text, std::string& wanted) {
    if (text.empty()) {
      wanted = what;
      return false;
    }
    out = std::string(text);
    return true;
  };
}

std::string WholeWanted(std::string_view text, uint64_t min, uint64_t max) {
  if (min == 0 && max == std::numeric_limits<uint64_t>::max())
    return fmt::format("takes a whole number, not '{}'", text);
  return fmt::format("takes a whole number from {} to {}, not '{}'", min, max, text);
}

}  // namespace settings
