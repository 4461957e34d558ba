#pragma once
// Opens addresses with the desktop's handler (xdg-open). The address reaches the program as one
// argument of a direct spawn, never through a shell, and the game does not wait for it.
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/engine/display/url_opener.hpp"

namespace engine {

class SystemUrlOpener final : public UrlOpener {
 public:
  // `program` is looked up on PATH.
  explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~SystemUrlOpener() override;
  SystemUrlOpener(const SystemUrlOpener&) = delete;
  SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

  bool Open(const std::string& url) override;

 private:
  // Collects the exit status of openers that have finished, so none lingers as a zombie.
  void ReapFinished();

  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace engine
