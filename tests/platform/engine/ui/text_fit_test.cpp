// Fitting a label's words into its rect: lines break at spaces and at the text's own line breaks,
// never inside a word; a word wider than the rect, or lines taller than it, shrink the whole text,
// down to the floor, and a text that needs more room even there says it does not fit.
#include "platform/engine/ui/text_fit.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::FitText;
using engine::Vec2;

// Every character half as wide as the text is high; a character beyond ASCII counts once.
class HalfSquareLetters final : public engine::TextMetrics {
 public:
  float Width(std::string_view text, float pixels) const override {
    float characters = 0;
    for (const char c : text)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    return characters * pixels / 2;
  }
};

TEST(TextFitTest, WordsWrapAtSpacesAndShrinkRatherThanBreak) {
  const struct {
    const char* name;
    const char* text;
    Vec2 box;
    float pixels;  // asked
    std::vector<std::string> lines;
    float fittedPixels;
    bool fits;
  } cases[] = {
      {"one line at the asked size", "PLAY", {100, 40}, 20, {"PLAY"}, 20, true},
      {"wrapped at the space that fills the first line", "BUY FOR COINS", {70, 100}, 20, {"BUY FOR", "COINS"}, 20, true},
      {"a word wider than its box shrinks to it", "MONEDAS", {50, 40}, 20, {"MONEDAS"}, 20.0f * 50 / 70, true},
      {"an accented word measures by its characters", "DESBLOQUEADO ÄÖ", {90, 100}, 20, {"DESBLOQUEADO", "ÄÖ"}, 15, true},
      {"lines taller than the box shrink until they stand in it", "ONE TWO SIX", {80, 30}, 20, {"ONE TWO SIX"},
       20 * 0.92f * 0.92f * 0.92f * 0.92f, true},
      {"the text's own line break stays, an empty line too", "\n18000", {200, 60}, 20, {"", "18000"}, 20, true},
      {"a word too long even at the floor stays whole", "FREIGESCHALTET", {60, 40}, 20, {"FREIGESCHALTET"},
       20 * engine::kSmallestTextShare, false},
      {"lines too many even at the floor", "ONE TWO THREE", {40, 20}, 20, {"ONE", "TWO", "THREE"},
       20 * engine::kSmallestTextShare, false},
      {"no room at all", "GO", {0, 40}, 20, {"GO"}, 20, false},
  };
  const HalfSquareLetters metrics;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::FittedText fitted = FitText(c.text, c.box, c.pixels, metrics);
    EXPECT_EQ(std::vector<std::string>(fitted.lines.begin(), fitted.lines.end()), c.lines);
    EXPECT_FLOAT_EQ(fitted.pixels, c.fittedPixels);
    EXPECT_EQ(fitted.fits, c.fits);
  }
}

TEST(TextFitTest, NothingToSayFitsAnywhere) {
  const engine::FittedText fitted = FitText("", {0, 0}, 30, HalfSquareLetters());
  EXPECT_TRUE(fitted.lines.empty());
  EXPECT_TRUE(fitted.fits);
}

}  // namespace
