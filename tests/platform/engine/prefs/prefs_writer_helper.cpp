// The kill tests' child: writes preferences to the profile named on the command line, without end,
// printing each write's index once the write has returned (so is committed), until it is killed.
// With "together" after the path, each index's two writes are one group (WriteTogether).
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/prefs/open_preferences.hpp"

int main(int argc, char** argv) {
  const bool together = argc == 3 && std::string(argv[2]) == "together";
  if (argc != 2 && !together) {
    std::fprintf(stderr, "usage: %s <profile path> [together]\n", argv[0]);
    return 2;
  }
  bool failed = false;
  engine::Log().SetSink([&failed](engine::LogLevel level, std::string_view text) {
    failed = failed || level == engine::LogLevel::Error;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  });
  const auto prefs = engine::OpenPreferences(argv[1]);
  for (int32_t i = 0;; ++i) {
    const auto writes = [&] {
      prefs->SetInt("Count", i);
      prefs->SetString("Key" + std::to_string(i), "value " + std::to_string(i));
    };
    if (together)
      prefs->WriteTogether(writes);
    else
      writes();
    if (failed) return 1;
    const std::string line = std::to_string(i) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
  }
}
