#include "app/sideways_process_support.hpp"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace app_test {

ChildRun SidewaysProcess::Sideways(const std::string& args) {
  const std::filesystem::path errPath = dir_ / "stderr.txt";
  // A windowed game loads display drivers that leak at exit, before the sanitizers' leak check could
  // name them (as in the backends suite); memory errors are still caught.
  const std::string environment = headless_ ? "" : "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 ";
  const std::string command = environment + "'" + SIDEWAYS_EXE + (headless_ ? "' --headless" : "'") +
                              " --profile '" + (dir_ / "profile.db").string() + "' " + args + " 2>'" +
                              errPath.string() + "'";
  ChildRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(errPath);
  std::stringstream text;
  text << err.rdbuf();
  run.err = text.str();
  return run;
}

std::string SidewaysProcess::WriteFile(const std::string& name, const std::string& text) {
  const std::filesystem::path path = dir_ / name;
  std::ofstream(path) << text;
  return path.string();
}

}  // namespace app_test
