/*
 * Puts an AL error code into words for the log, adding the library's own text after the number
 * when it has one.
 */
#include "backends/audio/al_error.hpp"

namespace backends {

std::string AlErrorText(ALenum error) {
  const ALchar* text = alGetString(error);
  return "AL error " + std::to_string(error) + (text ? std::string(": ") + text : std::string());
}

}  // namespace backends
