#include "platform/engine/ui/text_fit.hpp"

#include <algorithm>

namespace engine {

namespace {

// A little give, so that a word measured exactly as wide as its box is not shrunk again.
constexpr float kSlack = 0.01f;
// Each step down in size when the lines are too tall for the box.
constexpr float kShrinkStep = 0.92f;

template <class Visit>
void ForEachWord(std::string_view paragraph, Visit visit) {
  size_t at = 0;
  while (at < paragraph.size()) {
    const size_t begin = paragraph.find_first_not_of(' ', at);
    if (begin == std::string_view::npos) return;
    const size_t end = std::min(paragraph.find(' ', begin), paragraph.size());
    visit(begin, end);
    at = end;
  }
}

template <class Visit>
void ForEachParagraph(std::string_view text, Visit visit) {
  for (size_t at = 0;;) {
    const size_t end = std::min(text.find('\n', at), text.size());
    visit(text.substr(at, end - at));
    if (end >= text.size()) return;
    at = end + 1;
  }
}

float WidestWord(std::string_view text, float pixels, const TextMetrics& metrics) {
  float widest = 0;
  ForEachWord(text, [&](size_t begin, size_t end) {
    // Line breaks count as spaces here: a word never spans one.
    for (size_t from = begin; from < end;) {
      const size_t to = std::min(text.find('\n', from), end);
      widest = std::max(widest, metrics.Width(text.substr(from, to - from), pixels));
      from = to + 1;
    }
  });
  return widest;
}

// Greedy lines no wider than `width`, broken at spaces; a word wider than `width` stands alone.
std::vector<std::string_view> Wrap(std::string_view text, float width, float pixels, const TextMetrics& metrics) {
  std::vector<std::string_view> lines;
  ForEachParagraph(text, [&](std::string_view paragraph) {
    size_t lineBegin = std::string_view::npos, lineEnd = 0;
    ForEachWord(paragraph, [&](size_t begin, size_t end) {
      if (lineBegin != std::string_view::npos &&
          metrics.Width(paragraph.substr(lineBegin, end - lineBegin), pixels) <= width + kSlack) {
        lineEnd = end;
        return;
      }
      if (lineBegin != std::string_view::npos) lines.push_back(paragraph.substr(lineBegin, lineEnd - lineBegin));
      lineBegin = begin;
      lineEnd = end;
    });
    // An empty paragraph is an empty line: "\n18000" keeps its price on the second line.
    lines.push_back(lineBegin == std::string_view::npos ? paragraph.substr(0, 0)
                                                        : paragraph.substr(lineBegin, lineEnd - lineBegin));
  });
  return lines;
}

}  // namespace

FittedText FitText(std::string_view text, Vec2 box, float pixels, const TextMetrics& metrics) {
  FittedText fitted;
  fitted.pixels = pixels;
  if (text.empty() || pixels <= 0) return fitted;
  if (box.x <= 0 || box.y <= 0) {
    fitted.lines = Wrap(text, 0, pixels, metrics);
    fitted.fits = false;
    return fitted;
  }
  const float floor = pixels * kSmallestTextShare;
  // Widths grow with the size, so the size at which the widest word just fits is known at once.
  const float widest = WidestWord(text, pixels, metrics);
  float size = widest > box.x ? std::max(floor, pixels * box.x / widest) : pixels;
  fitted.lines = Wrap(text, box.x, size, metrics);
  while (static_cast<float>(fitted.lines.size()) * size > box.y + kSlack && size > floor) {
    size = std::max(floor, size * kShrinkStep);
    fitted.lines = Wrap(text, box.x, size, metrics);
  }
  fitted.pixels = size;
  fitted.fits = WidestWord(text, size, metrics) <= box.x + kSlack &&
                static_cast<float>(fitted.lines.size()) * size <= box.y + kSlack;
  return fitted;
}

}  // namespace engine
