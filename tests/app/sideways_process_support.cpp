#include "app/sideways_process_support.hpp"

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "support/child_process.hpp"

namespace app_test {

ChildRun SidewaysProcess::Sideways(std::vector<std::string> args) {
  std::vector<std::string> argv{SIDEWAYS_EXE};
  if (headless_) argv.push_back("--headless");
  argv.insert(argv.end(), {"--profile", (dir_ / "profile.db").string()});
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> environment;
  if (!headless_) {
    // A windowed game loads display drivers that leak at exit, before the sanitizers' leak check could
    // name them (as in the backends suite); memory errors are still caught.
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                          "detect_leaks=0");
  }
  test_support::ChildProcess game(std::move(argv), test_support::ChildProcess::Capture::Both, std::move(environment));
  ChildRun run;
  if (!game.started()) return run;
  // Within the test's own time limit, so that a hung game fails its test by name.
  const std::optional<int> raw = game.Finish(std::chrono::seconds(100));
  if (!raw) ADD_FAILURE() << game.Report();
  run.status = raw && WIFEXITED(*raw) ? WEXITSTATUS(*raw) : -1;
  run.out = game.out();
  run.err = game.err();
  return run;
}

std::string SidewaysProcess::WriteFile(const std::string& name, const std::string& text) {
  const std::filesystem::path path = dir_ / name;
  std::ofstream(path) << text;
  return path.string();
}

}  // namespace app_test
