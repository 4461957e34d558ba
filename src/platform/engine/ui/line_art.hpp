#pragma once
// A picture made in code from lines and dots, drawn by the interface over the part's rect: a
// track's map with its cars, a gauge's arc. Points lie in the rect's own square of 0..1 on each
// axis from its bottom-left corner, so the art scales with the rect; widths and radii are in canvas
// units, so it keeps its weight at every screen size.
#include <vector>

#include "platform/engine/ui/graphic.hpp"

namespace engine {

class LineArt final : public Graphic {
 public:
  struct Stroke {
    std::vector<Vec2> points;
    bool closed = false;  // the last point joins the first
    float width = 2;
    Color color = Color::White();
    // The share of the line drawn from its first point, by length (a gauge's fill); its end may
    // fall between two points. A closed line drawn in part is drawn open.
    float drawnShare = 1;
  };
  struct Dot {
    Vec2 at;
    float radius = 5;
    Color color = Color::White();
    Color ring{0, 0, 0, 0};  // drawn round the dot when seen: the mark of one among many
  };

  LineArt() { raycastTarget = false; }  // a picture: the pointer reaches what lies under it

  std::vector<Stroke> strokes;  // in drawing order
  std::vector<Dot> dots;        // over the strokes
};

}  // namespace engine
