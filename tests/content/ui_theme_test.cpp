// The theme on every screen: every button wears its face and states, and every word reads on the
// face it stands on, in every scene the game builds, hidden panels included.
#include <gtest/gtest.h>

#include <string>

#include "content/build_list.hpp"
#include "content/content.hpp"
#include "content/ui_parts.hpp"
#include "platform/engine/engine.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
// What a reader needs to read ordinary words (the usual rule for text on screens).
constexpr float kLeastContrast = 4.5f;

std::string PathOf(const engine::GameObject& go) {
  std::string path = go.name();
  for (const engine::Transform* up = go.transform().parent(); up; up = up->parent())
    path = up->gameObject().name() + "/" + path;
  return path;
}

TEST(UiThemeTest, EveryButtonIsThemedAndEveryWordReadsOnItsFaceInEveryScene) {
  engine::Engine e;
  content::Register(e);
  const engine::ControlLook themed = content::ControlLook();
  for (const engine::SceneInfo& scene : e.buildList().scenes()) {
    SCOPED_TRACE(scene.name);
    e.LoadScene(scene.buildIndex);
    e.RunFor(1.0, kFrame);
    int labels = 0;
    e.VisitObjects(true, [&](const engine::GameObject& go) {
      if (const auto* button = go.GetComponent<engine::Button>()) {
        const auto* face = go.GetComponent<engine::Image>();
        EXPECT_TRUE(face && face->cornerRadius > 0) << PathOf(go) << ": a button without the theme's face";
        EXPECT_EQ(button->look.focusRing, themed.focusRing) << PathOf(go) << ": a button without the theme's states";
      }
      const auto* label = go.GetComponent<engine::Text>();
      const engine::Image* face = label ? content::SolidFaceUnder(go) : nullptr;
      if (!face) return true;
      ++labels;
      EXPECT_GE(content::Contrast(label->color, face->color), kLeastContrast)
          << PathOf(go) << ": its words hardly read on their face";
      return true;
    });
    if (scene.name == "MainMenu") {
      EXPECT_GT(labels, 100) << "the menu's buttons and panels were looked at";
    }
  }
}

TEST(UiThemeTest, WordsOnAFaceOfAnyColourRead) {
  // The shop's paints, the garage's chosen green, the buy green and the theme's own faces.
  for (const engine::Color face :
       {engine::Color::White(), engine::Color::Black(), engine::Color::Red(), engine::Color::Green(),
        engine::Color::Blue(), engine::Color::Yellow(), engine::Color{1, 0, 1, 1}, engine::Color{0, 1, 1, 1},
        engine::Color{0.5f, 0.5f, 0.5f, 1}, content::kBuyColor, content::kIdleButtonColor,
        content::LookOf(content::ButtonStyle::Primary).face.fill}) {
    SCOPED_TRACE(testing::Message() << face.r << ", " << face.g << ", " << face.b);
    EXPECT_GE(content::Contrast(content::TextColorOn(face), face), kLeastContrast);
  }
}

}  // namespace
