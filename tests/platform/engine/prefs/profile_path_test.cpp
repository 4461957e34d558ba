/*
 * Checks the order in which ResolveProfilePath looks for a profile path: the flag,
 * SIDEWAYS_PROFILE, XDG_DATA_HOME, then HOME. Each case sets all three environment variables,
 * resolves the path and counts the errors logged. The environment belongs to the whole process, so
 * the fixture saves it before a test and restores it after.
 */
#include "platform/engine/prefs/profile_path.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>

#include "platform/engine/log.hpp"

namespace engine {
namespace {

// `saved_` uses the same indices and has the same length, so the two must be changed together.
constexpr std::array<const char*, 3> kVariables = {"SIDEWAYS_PROFILE", "XDG_DATA_HOME", "HOME"};

// Puts the environment back as it was after each case.
class ProfilePathTest : public ::testing::Test {
 protected:
  ProfilePathTest() {
    // The value is copied into a string because the pointer from getenv may not survive a later
    // setenv. A variable that isn't set stays nullopt.
    for (size_t i = 0; i < kVariables.size(); ++i)
      if (const char* value = getenv(kVariables[i])) saved_[i] = value;
  }
  ~ProfilePathTest() override {
    for (size_t i = 0; i < kVariables.size(); ++i) Set(kVariables[i], saved_[i]);
  }
  // nullopt removes the variable, while an empty string sets it to empty. The cases need both.
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

  std::array<std::optional<std::string>, 3> saved_;
};

TEST_F(ProfilePathTest, PicksTheFirstPlaceThatIsGiven) {
  using Maybe = std::optional<std::string>;
  // {} means not given and "" means given but empty.
  const struct {
    const char* name;
    Maybe flag, profile, xdg, home;
    std::string expected;
  } cases[] = {
      {"flag wins", "/f.db", "/p.db", "/xdg", "/home/u", "/f.db"},
      {"relative flag kept as given", "f.db", "/p.db", "/xdg", "/home/u", "f.db"},
      {"empty flag ignored", "", "/p.db", "/xdg", "/home/u", "/p.db"},
      {"environment next", {}, "/p.db", "/xdg", "/home/u", "/p.db"},
      {"empty environment ignored", {}, "", "/xdg", "/home/u", "/xdg/sideways/profile.db"},
      {"relative XDG ignored", {}, {}, "xdg", "/home/u", "/home/u/.local/share/sideways/profile.db"},
      {"home last", {}, {}, {}, "/home/u", "/home/u/.local/share/sideways/profile.db"},
      {"nowhere", {}, {}, {}, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Set("SIDEWAYS_PROFILE", c.profile);
    Set("XDG_DATA_HOME", c.xdg);
    Set("HOME", c.home);
    LogCapture log;
    EXPECT_EQ(ResolveProfilePath(c.flag), c.expected);
    // An empty flag is reported even when a later place supplies the path, as in the third case.
    // An empty environment variable is skipped without an error, and finding no place at all logs
    // one.
    EXPECT_EQ(log.Count(LogLevel::Error), (c.flag && c.flag->empty()) || c.expected.empty() ? 1u : 0u);
  }
}

}  // namespace
}  // namespace engine
