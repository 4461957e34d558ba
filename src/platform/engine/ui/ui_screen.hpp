#pragma once
// The screen the interface is laid out on, in pixels. The window backend keeps it current; tests
// set it directly. Kept to the size alone so that a fuller screen model can feed it later.
namespace engine {

struct UiScreen {
  int width = 1920;
  int height = 1080;
};

}  // namespace engine
