/*
 * Starts an external program per address and keeps its process id until a later call finds that it
 * has exited. Nothing blocks on the child: Open and the destructor each make one non-blocking pass
 * over the list.
 */
#include "platform/engine/display/system_url_opener.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/engine/log.hpp"

extern char** environ;

namespace engine {

SystemUrlOpener::~SystemUrlOpener() { ReapFinished(); }

bool SystemUrlOpener::Open(const std::string& url) {
  ReapFinished();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener must not read the game's terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // argv takes mutable char pointers, so both strings are copied rather than cast from const.
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log().Error("Could not start " + program_ + " to open an address: " + std::strerror(error));
    return false;
  }
  running_.push_back(pid);
  return true;
}

void SystemUrlOpener::ReapFinished() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // waitpid returns 0 while the child still runs, which keeps it listed; ECHILD means there is
    // nothing left to collect.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace engine
