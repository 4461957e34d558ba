// The grid and the stack that screens place their controls with: where each cell goes from its
// anchor, which way the cells run from each edge, and the part a cell makes; and an icon beside words.
#include "content/ui_parts.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using content::Grid;
using content::Stack;
using engine::Vec2;

// The expected places split the index by the column count, n % columns across and n / columns up
// or down, and each step is the cell's size plus the gap. The anchor's edge sets the sign. Three
// columns of 170 x 120 with gaps of 12 and 16 step by 182 and 136, so cell 4 stands at 20 + 182 =
// 202 and -90 - 136 = -226. From the right edge x falls, -30 - 210 = -240; from the bottom y
// rises, 30 + 55 = 85.
TEST(GridTest, CellsRunInRowsAndColumnsAwayFromTheirAnchorsEdges) {
  const struct {
    const char* name;
    Grid grid;
    std::vector<Vec2> cells;  // cells 0, 1, 2...
  } cases[] = {
      {"three columns from the top left: right, then down", {content::kTopLeft, {20, -90}, {170, 120}, {12, 16}, 3},
       {{20, -90}, {202, -90}, {384, -90}, {20, -226}, {202, -226}}},
      {"a column from the top right: down, the cells' gap only", {content::kTopRight, {-30, -30}, {200, 70}, {10, 10}, 1},
       {{-30, -30}, {-30, -110}, {-30, -190}}},
      {"a row from the top right runs left", {content::kTopRight, {-30, -30}, {200, 70}, {10, 0}, 3},
       {{-30, -30}, {-240, -30}, {-450, -30}}},
      {"two columns from the bottom left: right, then up", {content::kBottomLeft, {30, 30}, {100, 50}, {0, 5}, 2},
       {{30, 30}, {130, 30}, {30, 85}}},
      {"from the middle: right and down", {content::kCentre, {0, 0}, {60, 40}, {4, 4}, 2},
       {{0, 0}, {64, 0}, {0, -44}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t n = 0; n < c.cells.size(); ++n) EXPECT_EQ(c.grid.At(static_cast<int>(n)), c.cells[n]) << "cell " << n;
  }
}

TEST(GridTest, ACentredRowStandsEvenlyRoundItsMiddle) {
  // The step is 280 + 60 = 340. An odd count puts a cell on the given point itself, with its
  // neighbours one step to either side.
  const Grid three = content::CentredRow(content::kBottom, {0, 130}, {280, 70}, 60, 3);
  EXPECT_EQ(three.At(0), (Vec2{-340, 130}));
  EXPECT_EQ(three.At(1), (Vec2{0, 130}));
  EXPECT_EQ(three.At(2), (Vec2{340, 130}));
  // An even count leaves the given point between two cells: the step is 320 + 20 = 340, so they
  // stand half of it, 170, to each side of x = 10.
  const Grid two = content::CentredRow(content::kTop, {10, -40}, {320, 100}, 20, 2);
  EXPECT_EQ(two.At(0), (Vec2{-160, -40}));
  EXPECT_EQ(two.At(1), (Vec2{180, -40}));
}

TEST(GridTest, ACellIsAPartPinnedAtTheGridsAnchorWithTheCellsSize) {
  engine::Engine e;
  engine::GameObject& parent = e.CreateObject("Panel");
  parent.AddComponent<engine::RectTransform>();
  const Grid grid{content::kTopRight, {-20, -20}, {100, 40}, {10, 10}, 2};
  // Index 3 of two columns is the second column of the second row, which from the top right corner
  // is -20 - 110 = -130 across and -20 - 50 = -70 down.
  engine::GameObject& cell = grid.Cell(parent, "Fourth", 3);
  EXPECT_EQ(cell.name(), "Fourth");
  EXPECT_EQ(cell.transform().parent(), &parent.transform());
  const auto* rect = cell.GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  // Both anchors at one point keep the cell from stretching with its parent, so sizeDelta is the
  // cell's size itself.
  EXPECT_EQ(rect->anchorMin, content::kTopRight);
  EXPECT_EQ(rect->anchorMax, content::kTopRight);
  EXPECT_EQ(rect->pivot, content::kTopRight);
  EXPECT_EQ(rect->anchoredPosition, (Vec2{-130, -70}));
  EXPECT_EQ(rect->sizeDelta, (Vec2{100, 40}));
}

// Each control of a stack takes its own length; the gap between neighbours stays the same whichever
// side of a control its pivot is on.
TEST(StackTest, ControlsOfTheirOwnSizesStandAGapApart) {
  const struct {
    const char* name;
    // Next gives a control's place and moves the stack on past it. With the pivot at the edge the
    // controls start from, the step is the control's own length plus the gap: 30 + 260 + 10 = 300.
    // With pivots in the middle it is half of each neighbour plus the gap: 50 + 10 + 100 = 160,
    // then 100 + 10 + 20 more makes 290.
    Stack stack;
    std::vector<Vec2> sizes;
    std::vector<Vec2> places;
  } cases[] = {
      {"across from the top left", Stack::Row(content::kTopLeft, {30, -30}, 10),
       {{260, 70}, {260, 70}, {220, 70}}, {{30, -30}, {300, -30}, {570, -30}}},
      {"across from the top right, leftwards", Stack::Row(content::kTopRight, {-30, -30}, 10),
       {{200, 70}, {220, 70}, {220, 70}}, {{-30, -30}, {-240, -30}, {-470, -30}}},
      {"down from the top", Stack::Column(content::kTop, {0, -150}, 30),
       {{500, 90}, {400, 80}, {500, 90}}, {{0, -150}, {0, -270}, {0, -380}}},
      {"up from the bottom", Stack::Column(content::kBottom, {0, 30}, 20),
       {{280, 70}, {280, 50}}, {{0, 30}, {0, 120}}},
      {"across from the middle, pivots in the middle", Stack::Row(content::kCentre, {0, 0}, 10),
       {{100, 50}, {200, 50}, {40, 50}}, {{0, 0}, {160, 0}, {290, 0}}},
  };
  // Copied, since Next changes the stack and the table is const.
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t n = 0; n < c.sizes.size(); ++n) EXPECT_EQ(c.stack.Next(c.sizes[n]), c.places[n]) << "control " << n;
  }
}

}  // namespace

namespace {

// An icon takes the left end of its holder and the words give up that much room on their left,
// whatever point of the holder the words are pinned to; their right end stays.
TEST(IconTest, AnIconStandsLeftOfItsWordsInsideItsHolder) {
  engine::Engine e;
  engine::GameObject& canvas = e.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::Button& button = content::Button(canvas, "Play Button", content::kCentre, {0, 0}, "PLAY", nullptr);
  engine::GameObject& panel = content::Panel(canvas, "Coins Panel", content::kTopLeft, {30, -30}, {260, 70});
  engine::Text& caption = content::Label(panel, "Coins Caption", content::kLeft, {16, 0}, {200, 60}, "COINS", 24,
                                         engine::TextAlignment::MiddleLeft);
  e.RunFrames(1, 1.0f / 60);
  const struct {
    const char* holder;
    engine::GameObject& words;
    // Run only after the words' first rectangle is taken, so that before and after can be
    // compared.
    std::function<engine::Image&()> add;
  } cases[] = {
      {"a button's centred caption", button.GetComponentInChildren<engine::Text>()->gameObject(),
       [&]() -> engine::Image& {
         content::WithIcon(button, engine::icons::kPlay);
         return *button.gameObject().transform().Find("Play Icon")->gameObject().GetComponent<engine::Image>();
       }},
      {"a caption pinned at the left", caption.gameObject(),
       [&]() -> engine::Image& { return content::AddIcon(panel, engine::icons::kCoin, caption); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holder);
    const engine::Rect before = engine::ScreenRect(c.words);
    engine::Image& icon = c.add();
    e.RunFrames(1, 1.0f / 60);
    const engine::Rect holder = engine::ScreenRect(c.words.transform().parent()->gameObject());
    const engine::Rect drawn = engine::ScreenRect(icon.gameObject()), words = engine::ScreenRect(c.words);
    // An icon of no width could meet the bounds below while drawing nothing.
    ASSERT_GT(drawn.width, 0);
    EXPECT_GE(drawn.x, holder.x);
    EXPECT_LE(drawn.yMax(), holder.yMax());
    EXPECT_GE(drawn.y, holder.y);
    EXPECT_LE(drawn.xMax(), words.x) << "the icon stands clear of the words";
    EXPECT_NEAR(words.xMax(), before.xMax(), 0.01f) << "the words keep their right end";
    EXPECT_FALSE(icon.raycastTarget) << "a press goes to the holder";
  }
}

}  // namespace
