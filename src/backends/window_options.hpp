#pragma once
// How the game's window first opens. The quality settings and the game change it afterwards.
#include <string>

namespace backends {

struct WindowOptions {
  std::string title = "Sideways";
  // Window points; 0 by 0 fits the window to the desktop it opens on. A full-screen window covers
  // the desktop instead.
  int width = 0;
  int height = 0;
  bool fullScreen = false;
};

}  // namespace backends
