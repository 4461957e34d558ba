#pragma once
// A track's layout as the interface draws it, in one look for the race's minimap and the menu's
// track cards: its walls and centre line seen from above (x to the right, z up), fitted into the
// picture's rect with its proportions kept.
#include <vector>

#include "platform/engine/engine.hpp"

// Closed loops on the ground, world x and z in metres.
struct TrackOutline {
  std::vector<engine::Vec2> centreLine;
  std::vector<std::vector<engine::Vec2>> walls;
};

// Where a point of the world lands on a picture of the outline, in the picture's 0..1 on each axis.
class PictureFrame {
 public:
  PictureFrame() = default;
  // The outline's walls (its centre line when it has none) fitted into a rect of `size` canvas
  // units, with a margin round them.
  PictureFrame(const TrackOutline& outline, engine::Vec2 size);

  engine::Vec2 ToPicture(engine::Vec3 world) const {
    return {0.5f + (world.x - centre_.x) * scale_.x, 0.5f + (world.z - centre_.y) * scale_.y};
  }

 private:
  engine::Vec2 centre_;
  engine::Vec2 scale_;  // picture units per metre on each axis
};

// Draws `outline` into `art` (a part of `size` canvas units), replacing its strokes; the frame it
// used places the cars on it.
PictureFrame DrawTrackPicture(const TrackOutline& outline, engine::LineArt& art, engine::Vec2 size);
