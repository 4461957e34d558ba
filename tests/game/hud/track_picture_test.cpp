// A track's picture fits its walls into the picture's rect with a margin, keeping their proportions
// whatever the rect's shape, and the cars go on it by the same frame.
#include "game/hud/track_picture.hpp"

#include <gtest/gtest.h>

namespace {

TEST(TrackPicture, FitsTheWallsIntoTheRectKeepingTheirProportions) {
  // A 200 m by 100 m block centred on (50, -20).
  TrackOutline outline;
  outline.walls = {{{-50, -70}, {-50, 30}, {150, 30}, {150, -70}}};
  outline.centreLine = {{-40, -60}, {-40, 20}, {140, 20}, {140, -60}};
  const struct {
    engine::Vec2 size;  // canvas units
    bool fitsAcross;    // the walls' width fills the rect's usable width (else their depth its height)
  } rects[] = {{{300, 300}, true}, {{400, 100}, false}, {{100, 300}, true}};
  for (const auto& r : rects) {
    SCOPED_TRACE(testing::Message() << r.size.x << " x " << r.size.y);
    engine::LineArt art;
    const PictureFrame frame = DrawTrackPicture(outline, art, r.size);
    ASSERT_EQ(art.strokes.size(), 2u);
    const engine::Vec2 low = frame.ToPicture({-50, 0, -70}), high = frame.ToPicture({150, 0, 30});
    const engine::Vec2 middle = frame.ToPicture({50, 0, -20});
    EXPECT_FLOAT_EQ(middle.x, 0.5f);
    EXPECT_FLOAT_EQ(middle.y, 0.5f);
    const float across = (high.x - low.x) * r.size.x, deep = (high.y - low.y) * r.size.y;  // canvas units
    EXPECT_NEAR(across / deep, 2, 1e-4) << "the block keeps its shape";
    if (r.fitsAcross)
      EXPECT_NEAR(high.x - low.x, 0.88f, 1e-4);
    else
      EXPECT_NEAR(high.y - low.y, 0.88f, 1e-4);
    EXPECT_TRUE(low.x > 0 && low.y > 0 && high.x < 1 && high.y < 1) << "a margin all round";
    EXPECT_FLOAT_EQ(art.strokes[1].points[2].x, high.x) << "the walls are drawn by the same frame";
  }
}

}  // namespace
