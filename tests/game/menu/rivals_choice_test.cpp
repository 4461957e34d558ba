// The track panel's rivals row: it shows the stored number and steps it inside 0 to 7.
#include "game/menu/rivals_choice.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

namespace {

TEST(RivalsChoice, ShowsTheStoredNumberAndStoresEachStepInsideZeroToSeven) {
  engine::Engine e;
  e.preferences().SetInt("Rivals", 6);
  engine::GameObject& row = e.CreateObject("Rivals Row");
  auto& label = e.CreateObject("Rivals Count").AddComponent<engine::Text>();
  // The label is assigned to the component while the row is still inactive, and it already reads 6
  // straight after activation, before any step is made.
  row.SetActive(false);
  auto& choice = row.AddComponent<RivalsChoice>();
  choice.count = &label;
  row.SetActive(true);
  EXPECT_EQ(label.text, "6");
  // Three steps from 6 would reach 9, so the count stops at 7; nine steps down from there would
  // reach -2 and stop at 0.
  for (int step = 0; step < 3; ++step) choice.Step(1);
  EXPECT_EQ(e.preferences().GetInt("Rivals", -1), 7);
  EXPECT_EQ(label.text, "7");
  for (int step = 0; step < 9; ++step) choice.Step(-1);
  EXPECT_EQ(e.preferences().GetInt("Rivals", -1), 0);
  EXPECT_EQ(label.text, "0");
}

}  // namespace
