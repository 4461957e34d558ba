#pragma once
// AL error codes as words for the log.
#include <AL/al.h>

#include <string>

namespace backends {

std::string AlErrorText(ALenum error);

}  // namespace backends
