/*
 * Drives the interface with simulated pointer moves and presses, and checks that each press
 * reaches the right control. An open drop-down list takes priority over whatever lies beneath it,
 * so the fixture places a button where the list will hang. The row layout is tested by itself
 * first, because the later clicks rely on its coordinates.
 */
#include "backends/ui/pointer_feed.hpp"

#include <gtest/gtest.h>

#include "backends/ui/dropdown_list_layout.hpp"
#include "platform/engine/ui/ui_fixture.hpp"

namespace {

using namespace engine;

// With y pointing up, the first row below a control at 500 starts at 460. A control at 60 has no
// room for three rows of 40, so they stack upwards from its top edge at 100, and the first option
// gets the highest place, 180.
TEST(DropdownListRows, HangBelowOrRiseAboveWhereThereIsRoom) {
  const auto below = backends::DropdownListRows({100, 500, 200, 40}, 3, 1080);
  ASSERT_EQ(below.size(), 3u);
  EXPECT_EQ(below[0], (Rect{100, 460, 200, 40}));
  EXPECT_EQ(below[2], (Rect{100, 380, 200, 40}));

  const auto above = backends::DropdownListRows({100, 60, 200, 40}, 3, 1080);
  EXPECT_EQ(above[0], (Rect{100, 180, 200, 40})) << "the first option stays on top";
  EXPECT_EQ(above[2], (Rect{100, 100, 200, 40}));

  EXPECT_TRUE(backends::DropdownListRows({0, 0, 10, 10}, 0, 100).empty());
}

class PointerFeedTest : public ui_testing::UiFixture {
 protected:
  // Runs after the members below are built, so the canvas and both controls already exist when the
  // feed is installed.
  PointerFeedTest() { e.Install(std::make_unique<backends::PointerFeed>(e)); }

  GameObject& canvas = MakeCanvas("Menu");
  GameObject& play = MakePanel("Play", canvas, {100, 300}, {200, 40});
  Button& button = play.AddComponent<Button>();
  GameObject& pick = MakePanel("Track", canvas, {100, 400}, {200, 40});
  Dropdown& dropdown = pick.AddComponent<Dropdown>();
};

TEST_F(PointerFeedTest, AClickFiresTheButtonOnce) {
  EXPECT_FALSE(ui.pointerFromInput()) << "the feed owns the pointer";
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  ClickAt({150, 320});
  e.RunFrames(3, kFrame);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.selected(), &button);
}

TEST_F(PointerFeedTest, PickingAnOpenListRowSetsTheValueAndSparesTheControlBeneath) {
  dropdown.setOptions({"Harbour", "Desert", "Mountain"});
  int clicks = 0, changes = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  dropdown.onValueChanged.Subscribe([&](int) { ++changes; });
  ClickAt({150, 420});
  ASSERT_TRUE(dropdown.isExpanded());

  // Rows hang below the drop-down; the second (y 320..360) lies over the Play button (300..340).
  ClickAt({150, 330});
  EXPECT_EQ(dropdown.value(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(dropdown.isExpanded());
  EXPECT_EQ(clicks, 0) << "the button beneath the list never saw the press";
  EXPECT_EQ(ui.selected(), &dropdown);

  ClickAt({150, 330});
  EXPECT_EQ(clicks, 1) << "with the list closed the button is reachable again";
}

TEST_F(PointerFeedTest, APressThatLeavesTheRowPicksNothing) {
  dropdown.setOptions({"Harbour", "Desert"});
  ClickAt({150, 420});
  // Presses on the first row (y 360..400) and releases on the second (320..360). The value is 0
  // from the start, so the list staying open is what shows that the first row was not picked.
  MoveTo({150, 390});
  Press();
  MoveTo({150, 350});
  Release();
  EXPECT_EQ(dropdown.value(), 0);
  EXPECT_TRUE(dropdown.isExpanded()) << "nothing picked, the list stays open";

  ClickAt({1000, 900});
  EXPECT_FALSE(dropdown.isExpanded()) << "a press elsewhere closes it";
}

}  // namespace
