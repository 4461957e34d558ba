#pragma once
// Runs the built game as a child process, headless unless the test asks for a window, with a throwaway
// profile in a folder of the test's own: the exit status and what it wrote to stdout and stderr.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace app_test {

struct ChildRun {
  int status = -1;
  std::string out;
  std::string err;
};

class SidewaysProcess : public testing::Test {
 protected:
  // The game run with `args` after its own (headless, the profile); a game still running after a
  // deadline shorter than the test's time limit is killed and fails the test, naming what it printed.
  ChildRun Sideways(std::vector<std::string> args);
  // `text` written to a file in the test's folder; returns its path.
  std::string WriteFile(const std::string& name, const std::string& text);

  test_support::TempDir scratch_{"sideways-app"};
  const std::filesystem::path& dir_ = scratch_.path();
  // Cleared by tests of the windowed game, which then need a display.
  bool headless_ = true;
};

}  // namespace app_test
