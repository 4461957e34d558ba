#pragma once
// The local car's speedometer, late in every frame while the race's panel is shown: its speed in
// km/h and its gear (numbers, "R" in reverse) on their labels, and its engine revs lighting the
// dial's rev arc, up to the limiter; past the upshift point the arc turns red.
#include <cstddef>

#include "platform/engine/engine.hpp"

class Speedometer : public engine::Component {
 public:
  engine::Handle<engine::Text> speed;
  engine::Handle<engine::Text> gear;
  engine::Handle<engine::LineArt> dial;
  size_t revsStroke = 0;  // the dial's stroke the revs light
  engine::Color revsColor = engine::Color::White();
  engine::Color shiftColor{1, 0.2f, 0.15f, 1};

  void OnLateFrame() override;

 private:
  // What the labels show, so that they are written only on a change.
  long shownSpeed_ = -1;
  int shownGear_ = 0;
};
