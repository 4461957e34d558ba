/*
 * Builds the race HUD's two gauges once, as objects under the given panel, and hands each gauge's
 * component pointers to the labels and line art made for it.
 */
#include "content/race_gauges.hpp"

#include <cmath>

#include "content/ui_parts.hpp"
#include "game/hud/minimap.hpp"
#include "game/hud/speedometer.hpp"

namespace content {
namespace {

constexpr engine::Vec2 kDialSize = kSpeedometerSize;
constexpr int kArcPoints = 49;
constexpr float kArcRadius = 0.42f;  // of the dial
// The rev arc runs clockwise from the bottom left round the top to the bottom right, open below.
constexpr float kArcFrom = 225, kArcTo = -45;  // degrees, counter-clockwise from the right
constexpr float kArcWidth = 16;
// 340 - 20 = 320 a side, so the centred map keeps 10 units clear of the panel's edge all round.
constexpr engine::Vec2 kMapSize{kMinimapSize.x - 20, kMinimapSize.y - 20};

std::vector<engine::Vec2> Arc() {
  std::vector<engine::Vec2> points;
  for (int i = 0; i < kArcPoints; ++i) {
    // Dividing by kArcPoints - 1 puts the last point exactly on kArcTo: i = 0 gives 225, i = 24
    // gives 90 (the top), i = 48 gives -45, in steps of 5.625 degrees.
    const float degrees = kArcFrom + (kArcTo - kArcFrom) * static_cast<float>(i) / (kArcPoints - 1);
    const float a = degrees * engine::kDegToRad;
    // Points are shares of the dial's rect round its centre at 0.5, so the first lands near (0.2,
    // 0.2).
    points.emplace_back(0.5f + kArcRadius * std::cos(a), 0.5f + kArcRadius * std::sin(a));
  }
  return points;
}

}  // namespace

void AddSpeedometer(engine::GameObject& panel, engine::Vec2 anchor, engine::Vec2 at) {
  engine::GameObject& root = Panel(panel, "Speedometer", anchor, at, kSpeedometerSize);
  auto& meter = root.AddComponent<Speedometer>();
  auto& dial = Part(root, "Rev Dial", kCentre, {0, 0}, kDialSize).AddComponent<engine::LineArt>();
  dial.strokes.push_back({.points = Arc(), .closed = false, .width = kArcWidth, .color = ControlLook().fill,
                          .drawnShare = 1});  // the bars' track, under the revs' fill
  dial.strokes.push_back({.points = Arc(), .closed = false, .width = kArcWidth, .color = kAccentColor, .drawnShare = 0});
  meter.dial = &dial;
  // Index into dial.strokes: the accent arc pushed second, so it must change if the strokes are
  // reordered.
  meter.revsStroke = 1;
  meter.revsColor = kAccentColor;
  meter.speed = &Label(root, "Speed", kCentre, {0, 16}, {240, 90}, "0", 84);
  Localize(Label(root, "Speed Unit", kCentre, {0, -46}, {200, 36}, "", 26), "hud.speedUnit");
  meter.gear = &Label(root, "Gear", kBottom, {0, 12}, {180, 40}, "", 28);
}

void AddMinimap(engine::GameObject& panel, engine::Vec2 anchor, engine::Vec2 at, const TrackOutline& outline) {
  engine::GameObject& root = Panel(panel, "Minimap", anchor, at, kMinimapSize);
  auto& map = root.AddComponent<Minimap>();
  auto& art = Part(root, "Track Map", kCentre, {0, 0}, kMapSize).AddComponent<engine::LineArt>();
  map.art = &art;
  // Takes the same size as the part holding the art, so the two must change together.
  map.frame = DrawTrackPicture(outline, art, kMapSize);
}

}  // namespace content
