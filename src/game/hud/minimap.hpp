#pragma once
// The race's map: the track's picture (drawn when the HUD is built, game/hud/track_picture.hpp)
// with a dot for every car in the race, placed late in every frame while the race's panel is shown.
// The local car's dot is marked by its colour, size and ring, and drawn over the others.
#include "game/hud/track_picture.hpp"
#include "platform/engine/engine.hpp"

class Minimap : public engine::Component {
 public:
  engine::Handle<engine::LineArt> art;
  PictureFrame frame;  // the one the picture was drawn with
  engine::LineArt::Dot otherCar{.at = {}, .radius = 6, .color = {0.35f, 0.75f, 1, 1}, .ring = {0, 0, 0, 0}};
  engine::LineArt::Dot localCar{.at = {}, .radius = 8, .color = {1, 0.56f, 0.12f, 1}, .ring = engine::Color::White()};

  void OnLateFrame() override;
};
