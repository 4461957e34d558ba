#pragma once
// The frame-rate counter: about once every `refresh` seconds, the smoothed frame rate as a whole
// number in the words `display` names ("{0} FPS"). The label stays empty until the first figure is
// taken, so a race never opens on "0 FPS". While the game stands still (a smoothed frame time of 0)
// the last figure stays.
#include <string>

#include "platform/engine/engine.hpp"

class ShowFPS : public engine::Component {
 public:
  float timer = 0;    // s
  float refresh = 0;  // s between updates
  float avgFramerate = 0;
  std::string display = "hud.framesPerSecond";  // string-table key of a text with one place
  engine::Handle<engine::Text> m_TEXT;

  void OnFrame() override;

 private:
  bool measured_ = false;  // avgFramerate holds a figure taken from the frames
};
