/*
 * Loads the interface's typeface into an ImGui atlas and measures text with it. AddInterfaceFont
 * takes the first font file that can be read and parsed, else ImGui's built-in font.
 * HeadlessInterfaceFont keeps an atlas, the file's bytes and the metrics together, so text can be
 * measured without a window.
 */
#include "backends/ui/interface_font.hpp"

#include <imgui.h>

#include <cfloat>
#include <fstream>
#include <iterator>

#include "platform/engine/log.hpp"

namespace backends {

namespace {

constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
constexpr float kFontPixels = 40;
// Latin with its accents, general punctuation and the euro sign.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0x20AC, 0x20AC, 0};

// A file that cannot be opened gives an empty vector, which the caller takes as "try the next
// path".
std::vector<char> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return in ? std::vector<char>(std::istreambuf_iterator<char>(in), {}) : std::vector<char>();
}

}  // namespace

ImFont* AddInterfaceFont(ImFontAtlas& atlas, std::vector<char>& file) {
  for (const char* path : kFontPaths) {
    file = ReadFile(path);
    if (file.empty()) continue;
    ImFontConfig config;
    // By default the atlas would free the bytes itself, but they belong to the caller's vector.
    config.FontDataOwnedByAtlas = false;
    if (ImFont* font = atlas.AddFontFromMemoryTTF(file.data(), static_cast<int>(file.size()), kFontPixels, &config,
                                                  kGlyphRanges))
      return font;
  }
  engine::Log().Info("No DejaVu Sans font was found; the interface uses ImGui's built-in font");
  return atlas.AddFontDefault();
}

// No width limit and no wrapping, so the text is measured unwrapped. The end pointer is passed
// because a string_view need not end in a zero.
float FontMetrics::Width(std::string_view text, float pixels) const {
  return font_.CalcTextSizeA(pixels, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

HeadlessInterfaceFont::HeadlessInterfaceFont() : atlas_(std::make_unique<ImFontAtlas>()) {
  ImFont* font = AddInterfaceFont(*atlas_, file_);
  atlas_->Build();  // the glyphs' advances exist once the atlas is built
  metrics_ = std::make_unique<FontMetrics>(*font);
}

// Defined here, where ImFontAtlas is a complete type, as the unique_ptr needs to delete it.
HeadlessInterfaceFont::~HeadlessInterfaceFont() = default;

}  // namespace backends
