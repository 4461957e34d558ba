#pragma once
// A button's scene change with a fade: the screen fades to a colour, the named scene opens, and it
// fades in again (platform/fade).
#include <string>

#include "platform/engine/engine.hpp"

class DemoScript : public engine::Component {
 public:
  std::string scene;  // the name of the scene to open
  engine::Color loadToColor = engine::Color::White();

  void GoFade();
};
