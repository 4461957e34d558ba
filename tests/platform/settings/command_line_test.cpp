// The flag table: what it reads, what it refuses (naming the flag and the value), and the help it makes.
#include "platform/settings/command_line.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace settings {
namespace {

// The optionals tell a flag that was not given from one that was, so port 0 differs from no port
// at all.
struct Read {
  bool quiet = false;
  std::optional<std::string> name;
  std::optional<uint16_t> port;
  uint64_t seed = 1;
};

// Each row writes through to a field of `r`, so `r` must outlive the returned table. `--port`
// passes bounds, which its error text repeats; `--seed` passes none, and its error names no range.
std::vector<Flag> Table(Read& r) {
  return {
      {"--quiet", "", "say nothing", Switch(r.quiet)},
      {"--name", "NAME", "who you are\nover two lines", Text(r.name, "needs a name")},
      {"--port", "N", "the port", Whole(r.port, 0, 65535)},
      {"--seed", "N", "the seed", Whole(r.seed)},
  };
}

FlagsRead Parse(std::vector<std::string_view> args, Read& r) { return ReadFlags(Table(r), args); }

TEST(CommandLine, ReadsEveryKindOfFlagInAnyOrder) {
  Read r;
  // Both numbers sit at an edge: 18446744073709551615 is the largest uint64, and 0 is the lowest
  // port the row accepts.
  const FlagsRead read = Parse({"--seed", "18446744073709551615", "--quiet", "--port", "0", "--name", "Kim"}, r);
  ASSERT_FALSE(read.error) << *read.error;
  EXPECT_FALSE(read.help);
  EXPECT_TRUE(r.quiet);
  EXPECT_EQ(r.name, "Kim");
  EXPECT_EQ(r.port, 0);
  EXPECT_EQ(r.seed, UINT64_MAX);
  EXPECT_TRUE(Parse({"-h"}, r).help);
  EXPECT_TRUE(Parse({"--port", "1", "--help"}, r).help);
}

TEST(CommandLine, RefusesTheFirstBadArgumentNamingItAndItsValue) {
  struct Case {
    std::vector<std::string_view> args;
    const char* error;
  };
  // A flag in the value's place, such as `--port` or `-h` after `--name`, is reported as an
  // option, while `-1` after `--port` is taken as a value and fails the range. In the last row
  // `--quiet` reads, `x` is refused, and `--loud` goes unreported because the first error wins.
  const Case cases[] = {
      {{"--loud"}, "unknown argument '--loud'"},
      {{"Kim"}, "unknown argument 'Kim'"},
      {{"--name"}, "option --name needs a value"},
      {{"--name", "--port", "5"}, "option --name needs a value, not the option '--port'"},
      {{"--name", "-h"}, "option --name needs a value, not the option '-h'"},
      {{"--name", ""}, "option --name needs a name"},
      {{"--port", "65536"}, "option --port takes a whole number from 0 to 65535, not '65536'"},
      {{"--port", "-1"}, "option --port takes a whole number from 0 to 65535, not '-1'"},
      {{"--port", "5x"}, "option --port takes a whole number from 0 to 65535, not '5x'"},
      {{"--seed", " 5"}, "option --seed takes a whole number, not ' 5'"},
      {{"--quiet", "--seed", "x", "--loud"}, "option --seed takes a whole number, not 'x'"},
  };
  for (const Case& c : cases) {
    Read r;
    const FlagsRead read = Parse(c.args, r);
    // Stops the test here if nothing was refused, since the next line dereferences the error.
    ASSERT_TRUE(read.error) << c.error;
    EXPECT_EQ(*read.error, c.error);
  }
}

TEST(CommandLine, TheHelpListsEveryRowAligned) {
  Read r;
  // The `--help` row comes from HelpText, not from the table. The widest left part, `--name NAME`,
  // has 11 characters; with an indent of two and a gap of two, descriptions start after 15
  // characters, as does the second line of a description.
  EXPECT_EQ(HelpText("tool", Table(r)),
            "Usage: tool [options]\n"
            "\n"
            "  --help, -h   show this text\n"
            "  --quiet      say nothing\n"
            "  --name NAME  who you are\n"
            "               over two lines\n"
            "  --port N     the port\n"
            "  --seed N     the seed\n");
}

}  // namespace
}  // namespace settings
