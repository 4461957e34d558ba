#include "backends/gl/gl_api.hpp"

#include <SDL2/SDL.h>

#include <cstring>

namespace backends {

namespace {

// SDL hands out object pointers; copying the bits is the portable way to a function pointer.
template <class F>
bool LookUp(const char* name, F& out) {
  void* address = SDL_GL_GetProcAddress(name);
  if (!address) return false;
  static_assert(sizeof(F) == sizeof(address));
  std::memcpy(&out, &address, sizeof out);
  return true;
}

}  // namespace

bool GlApi::Load(std::string& missing) {
#define SIDEWAYS_GL_LOAD(type, name) \
  if (!LookUp("gl" #name, name)) {   \
    missing = "gl" #name;            \
    return false;                    \
  }
  SIDEWAYS_GL_FUNCTIONS(SIDEWAYS_GL_LOAD)
#undef SIDEWAYS_GL_LOAD
  return true;
}

}  // namespace backends
