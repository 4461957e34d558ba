// The painter's draw list, without a window: a themed button shows the theme's colour for each of
// its states, light words over the world their shadow, and every icon drawn in code lands inside its
// own rect.
#include "backends/ui/ui_painter.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <set>
#include <string>

#include "content/ui_parts.hpp"
#include "platform/engine/engine.hpp"

namespace {

using engine::Color;
using engine::Vec2;

// Packs as ImGui does for its vertices, so theme colours can be matched as exact integers.
ImU32 Packed(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

class UiPainterTest : public ::testing::Test {
 protected:
  // Brings ImGui up with no window or renderer behind it. The display size and a built font atlas
  // must be in place before NewFrame, which checks for them.
  UiPainterTest() : context_(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from reading or writing a settings file.
    io.IniFilename = nullptr;
    io.DisplaySize = {1920, 1080};
    io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Called for its side effect: asking for the pixels builds the atlas. The pixels themselves
    // are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::NewFrame();
    canvas.AddComponent<engine::Canvas>();
    e.RunFrames(1, 1.0f / 60);  // the canvas takes the screen's size
  }
  ~UiPainterTest() override {
    ImGui::EndFrame();
    ImGui::DestroyContext(context_);
  }

  // Paints the canvas into a fresh list and hands back the list.
  const ImDrawList& Paint(backends::PointerLook pointer = {}) {
    // Replaces the list of the previous call, so a reference returned earlier dangles once Paint
    // runs again.
    list_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    list_->_ResetForNewFrame();
    // A list made by hand has no window to give it a clip rectangle or a texture, so both are
    // pushed before anything is drawn.
    list_->PushClipRectFullScreen();
    list_->PushTextureID(ImGui::GetIO().Fonts->TexID);
    backends::UiPainter painter(*list_, *ImGui::GetIO().Fonts->Fonts[0], 1080, pointer, 0);
    painter.PaintCanvas(*canvas.GetComponent<engine::Canvas>());
    return *list_;
  }
  // Looks at vertex colours whatever shape they belong to. Soft edges add faded variants, so tests
  // ask whether a colour is present and do not compare whole sets.
  static std::set<ImU32> ColoursIn(const ImDrawList& list) {
    std::set<ImU32> colours;
    for (const ImDrawVert& v : list.VtxBuffer) colours.insert(v.col);
    return colours;
  }

  engine::Engine e;
  // Made from e, so it must stay declared after it.
  engine::GameObject& canvas = e.CreateObject("Canvas");

 private:
  ImGuiContext* context_;
  std::unique_ptr<ImDrawList> list_;
};

TEST_F(UiPainterTest, AThemedButtonShowsTheThemesColourForEachState) {
  engine::Button& button = content::Button(canvas, "Play", content::kCentre, {0, 0}, "PLAY", nullptr);
  // Gives the list light words that stand outside the button, for the shadow check below.
  content::Label(canvas, "Timer", content::kTopRight, {-40, -40}, {300, 60}, "01:53", content::kLargeSize);
  const content::ButtonLook look = content::LookOf(content::ButtonStyle::Normal);
  const ImU32 hover = Packed(look.states.hoverTint), press = Packed(look.states.pressTint),
              disabled = Packed(look.states.disabledTint), ring = Packed(look.states.focusRing);
  // Each case's pointer is made only when the loop reaches it. That matters for the last one,
  // which switches the button off and does not switch it back on; a case added after it would find
  // the button disabled.
  const struct {
    const char* state;
    std::function<backends::PointerLook()> set;
    std::set<ImU32> shown, hidden;
  } cases[] = {
      {"idle", [] { return backends::PointerLook{}; }, {}, {hover, press, disabled, ring}},
      {"hovered", [&] { return backends::PointerLook{{}, false, &button, nullptr}; }, {hover}, {press, disabled, ring}},
      {"pressed", [&] { return backends::PointerLook{{}, true, &button, nullptr}; }, {press}, {hover, disabled, ring}},
      {"focused", [&] { return backends::PointerLook{{}, false, nullptr, &button}; }, {ring}, {hover, press, disabled}},
      {"disabled and hovered",
       [&] {
         button.interactable = false;
         return backends::PointerLook{{}, false, &button, nullptr};
       },
       {disabled},
       {hover, press, ring}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    const backends::PointerLook pointer = c.set();
    const std::set<ImU32> drawn = ColoursIn(Paint(pointer));
    // These are expected in every state, because a state's tint or ring is added to the button's
    // normal look and does not replace it.
    EXPECT_TRUE(drawn.count(Packed(look.face.fill))) << "the face";
    EXPECT_TRUE(drawn.count(Packed(look.face.borderColor))) << "its edge";
    EXPECT_TRUE(drawn.count(Packed(look.caption))) << "the caption";
    EXPECT_TRUE(drawn.count(Packed(content::kTextShadow))) << "the shadow of light words over the world";
    for (ImU32 colour : c.shown) EXPECT_TRUE(drawn.count(colour)) << "the state's colour";
    for (ImU32 colour : c.hidden) EXPECT_FALSE(drawn.count(colour)) << "another state's colour";
  }
}

TEST_F(UiPainterTest, EveryIconIsDrawnInCodeInsideItsRect) {
  constexpr Vec2 kAt{600, 400}, kSize{80, 80};
  // Spans 600 to 680 across and 400 to 480 up from the bottom, which in ImGui's downward y is 600
  // to 680 on a screen 1080 high. With the margin, y may run from 598.5 to 681.5.
  engine::GameObject& part = content::Part(canvas, "Icon", content::kBottomLeft, kAt, kSize);
  auto& image = part.AddComponent<engine::Image>();
  image.color = {0.9f, 0.2f, 0.7f, 1};
  for (std::string_view name : engine::icons::kAll) {
    SCOPED_TRACE(std::string(name));
    image.sprite = std::string(name);
    const ImDrawList& list = Paint();
    // A plain filled square takes four vertices, so more than four shows that the name led to a
    // drawing.
    ASSERT_GT(list.VtxBuffer.Size, 4) << "a shape of its own, not the plain square";
    for (const ImDrawVert& v : list.VtxBuffer) {
      // ImGui's y runs down from the top; a line's soft edge may stand a pixel out.
      EXPECT_GE(v.pos.x, kAt.x - 1.5f);
      EXPECT_LE(v.pos.x, kAt.x + kSize.x + 1.5f);
      EXPECT_GE(v.pos.y, 1080 - kAt.y - kSize.y - 1.5f);
      EXPECT_LE(v.pos.y, 1080 - kAt.y + 1.5f);
    }
  }
  image.sprite = "No Such Icon";
  const ImDrawList& plain = Paint();
  EXPECT_EQ(plain.VtxBuffer.Size, 4) << "any other name: the image's colour, one square";
  EXPECT_EQ(plain.VtxBuffer[0].col, Packed(image.color));
}

}  // namespace
