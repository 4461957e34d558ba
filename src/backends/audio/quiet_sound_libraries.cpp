/*
 * Gives ALSA an error handler that prints nothing and sets OpenAL Soft's log level, once per
 * process however often it is called.
 */
#include "backends/audio/quiet_sound_libraries.hpp"

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <mutex>

namespace backends {
namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietSoundLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    snd_lib_error_set_handler(&IgnoreAlsaMessage);
    setenv("ALSOFT_LOGLEVEL", "0", 0);
  });
}

}  // namespace backends
