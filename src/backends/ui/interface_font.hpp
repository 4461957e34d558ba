#pragma once
// The interface's typeface: DejaVu Sans baked large, so that big titles stay sharp and small labels
// are scaled down from it, or ImGui's own font where DejaVu is not installed; and how wide text is in
// it. The window draws with it, and a headless copy measures text exactly as the window draws it.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/ui/text_fit.hpp"

struct ImFont;
struct ImFontAtlas;

namespace backends {

// Adds the typeface to `atlas`; `file` holds the font file's bytes for as long as the atlas lives.
ImFont* AddInterfaceFont(ImFontAtlas& atlas, std::vector<char>& file);

class FontMetrics final : public engine::TextMetrics {
 public:
  explicit FontMetrics(const ImFont& font) : font_(font) {}
  float Width(std::string_view text, float pixels) const override;

 private:
  const ImFont& font_;
};

// The typeface in an atlas of its own, built on the CPU: no window, no GPU.
class HeadlessInterfaceFont {
 public:
  HeadlessInterfaceFont();
  ~HeadlessInterfaceFont();
  const engine::TextMetrics& metrics() const { return *metrics_; }

 private:
  std::unique_ptr<ImFontAtlas> atlas_;
  std::vector<char> file_;
  std::unique_ptr<FontMetrics> metrics_;
};

}  // namespace backends
