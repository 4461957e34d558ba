/*
 * Runs tables of inputs through the two number helpers: FormatF0 turns a number into whole-number
 * text, and ParsePlainNumber turns text back into a float or into nothing.
 */
#include "game/hud/number_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A value that rounds to zero from below loses its sign, so -0.3 reads "0", while -2.5 reads "-3".
// The 3e9 row lies beyond a 32-bit integer.
TEST(FormatF0, RoundsToWholeNumbersWithHalvesAwayFromZero) {
  const struct {
    double value;
    const char* shown;
  } cases[] = {
      {57.9, "58"},           {57.4, "57"},        {0.5, "1"}, {2.5, "3"},
      {-2.5, "-3"},           {-0.3, "0"},         {0, "0"},   {12345, "12345"},
      {1234567.0, "1234567"}, {3e9, "3000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatF0(c.value), c.shown) << c.value;
}

TEST(ParsePlainNumber, ReadsPlainNumbersOnly) {
  const struct {
    const char* text;
    // An empty optional means the text was refused, which keeps it apart from a valid "0".
    std::optional<float> number;
  } cases[] = {
      {"12345", 12345.0f},
      {"  42 \t", 42.0f},
      {"-7", -7.0f},
      {"7-", -7.0f},
      {"+3", 3.0f},
      {"1,234.5", 1234.5f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"0", 0.0f},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"58 $", std::nullopt},
      {"12 M", std::nullopt},
      {"1e5", std::nullopt},
      {"$5", std::nullopt},
      {"--5", std::nullopt},
      {"-5-", std::nullopt},
      {"1.2.3", std::nullopt},
      {",5", std::nullopt},
      {"1.5,0", std::nullopt},
      {"1000000000000000000000000000000000000000000", std::nullopt},  // beyond a float
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePlainNumber(c.text), c.number) << '"' << c.text << '"';
}

}  // namespace
