/*
 * Fits a track outline into a picture and draws it as closed strokes. The strokes' points go
 * through the same PictureFrame that is returned, so a car placed with that frame lines up with
 * the drawn road.
 */
#include "game/hud/track_picture.hpp"

#include <algorithm>
#include <cfloat>

namespace {

constexpr float kMargin = 0.06f;  // of the picture, each side
constexpr float kRoadWidth = 7;   // canvas units
constexpr float kWallWidth = 2;
constexpr engine::Color kRoadColor{0.5f, 0.52f, 0.58f, 0.9f};
constexpr engine::Color kWallColor{0.92f, 0.92f, 0.95f, 0.95f};

}  // namespace

PictureFrame::PictureFrame(const TrackOutline& outline, engine::Vec2 size) {
  // The bounds start inside out, so low stays above high when no point is taken.
  engine::Vec2 low{FLT_MAX, FLT_MAX}, high{-FLT_MAX, -FLT_MAX};
  const auto take = [&](const std::vector<engine::Vec2>& loop) {
    for (const engine::Vec2& p : loop) {
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
  };
  for (const auto& wall : outline.walls) take(wall);
  if (outline.walls.empty()) take(outline.centreLine);
  if (low.x > high.x || size.x <= 0 || size.y <= 0) return;  // nothing to fit: everything at the middle
  centre_ = (low + high) / 2;
  // Canvas units per metre that fit both ways, then the same in each axis's picture units.
  const float usable = 1 - 2 * kMargin;
  // The floors keep a flat or single-point outline from dividing by zero.
  const float span = std::max({high.x - low.x, high.y - low.y, 1.0f});
  const float perMetre = std::min(size.x * usable / std::max(high.x - low.x, span * 1e-3f),
                                  size.y * usable / std::max(high.y - low.y, span * 1e-3f));
  // An outline of 400 by 100 m in a 200 by 100 rect gets 0.44 units per metre, hence scales of
  // 0.0022 and 0.0044: it fills 0.88 of the width and 0.44 of the height.
  scale_ = {perMetre / size.x, perMetre / size.y};
}

PictureFrame DrawTrackPicture(const TrackOutline& outline, engine::LineArt& art, engine::Vec2 size) {
  const PictureFrame frame(outline, size);
  const auto stroke = [&](const std::vector<engine::Vec2>& loop, float width, engine::Color color) {
    engine::LineArt::Stroke s{.points = {}, .closed = true, .width = width, .color = color, .drawnShare = 1};
    s.points.reserve(loop.size());
    for (const engine::Vec2& p : loop) s.points.push_back(frame.ToPicture({p.x, 0, p.y}));
    art.strokes.push_back(std::move(s));
  };
  art.strokes.clear();
  // The centre line takes stroke 0 and the walls follow.
  stroke(outline.centreLine, kRoadWidth, kRoadColor);
  for (const auto& wall : outline.walls) stroke(wall, kWallWidth, kWallColor);
  return frame;
}
