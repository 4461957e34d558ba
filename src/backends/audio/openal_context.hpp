#pragma once
// An open output device with its playback context, made current for the AL calls that follow.
// AL calls go to the one current context, so only one may be open at a time.
#include <AL/alc.h>

#include <memory>
#include <string>
#include <utility>

namespace backends {

class OpenAlContext {
 public:
  // `deviceName` empty: the system's default output. Nullptr, with the reason in `failure`, when
  // the device cannot be opened.
  static std::unique_ptr<OpenAlContext> Open(const std::string& deviceName, std::string& failure);
  OpenAlContext(const OpenAlContext&) = delete;
  OpenAlContext& operator=(const OpenAlContext&) = delete;
  ~OpenAlContext();

  ALCdevice* device() const { return device_; }
  const std::string& name() const { return name_; }

 private:
  OpenAlContext(ALCdevice* device, ALCcontext* context, std::string name)
      : device_(device), context_(context), name_(std::move(name)) {}

  ALCdevice* device_;
  ALCcontext* context_;
  std::string name_;
};

}  // namespace backends
