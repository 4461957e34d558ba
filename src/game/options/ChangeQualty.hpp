#pragma once
// Two buttons that pick a quality level outright: the lowest (0) and the finest (4). The level is
// not stored.
#include "platform/engine/engine.hpp"

class ChangeQualty : public engine::Component {
 public:
  static constexpr int kLowLevel = 0;
  static constexpr int kFineLevel = 4;

  engine::Handle<engine::Canvas> Graphic;
  engine::Handle<engine::Button> Low;
  engine::Handle<engine::Button> Medium;

  void lowww();
  void meddd();

  void OnStarted() override;
};
