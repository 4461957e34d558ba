// The game executable.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/options.hpp"
#include "app/session.hpp"

// Parses the command line and returns the exit code: 2 for bad options, 0 after printing help,
// otherwise whatever RunSession returns.
int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "sideways: %s\nTry 'sideways --help'.\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  return app::RunSession(options);
}
