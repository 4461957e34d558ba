#pragma once
// The seam that hands an address to the operating system. Headless runs and tests keep the
// recording opener, so nothing ever starts a browser unless the windowed game installs the
// system opener (system_url_opener.hpp).
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Called only with addresses the application has already checked. True when handed over.
  virtual bool Open(const std::string& url) = 0;
};

class RecordingUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
