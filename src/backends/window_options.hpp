#pragma once
// How the game's window first opens. The quality settings and the game change it afterwards.
#include <string>

namespace backends {

struct WindowOptions {
  std::string title = "Sideways";
  int width = 1280;  // window points; a full-screen window covers the desktop instead
  int height = 720;
  bool fullScreen = false;
};

}  // namespace backends
