#include "content/race_hud.hpp"

#include <memory>
#include <string>

#include "content/scene_objects.hpp"
#include "content/ui_parts.hpp"
#include "game/hud/KZ_CountAnimation.hpp"
#include "game/hud/KZ_PlayerNameTag.hpp"
#include "game/hud/KZ_UICanvasManager.hpp"
#include "game/hud/KZ_UIInformer.hpp"
#include "game/hud/KZ_UI_NetworkPlayerEndScore.hpp"
#include "game/hud/KZ_UI_NetworkPlayerScore.hpp"
#include "game/options/KZ_ButtonSlideAnimation.hpp"
#include "game/options/KZ_UIKeyEnter.hpp"
#include "game/race/KZ_GameplayManager.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Text;
using engine::TextAlignment;
using engine::Vec2;
using SlideFrom = KZ_ButtonSlideAnimation::SlideFrom;

constexpr float kRowHeight = 48;
constexpr engine::Color kRowColor{0, 0, 0, 0.5f};
constexpr engine::Vec3 kNameTagOffset{0, 2, 0};  // m above the car's root: over the roof

// The gameplay manager's Pause, found when pressed: the manager sits elsewhere in the track scene.
void PauseRace() {
  if (KZ_GameplayManager* manager = KZ_GameplayManager::Instance()) manager->Pause();
}

// Three labels in a row, as both score lists show them: place, nickname, points.
struct RowLabels {
  Text* place;
  Text* name;
  Text* score;
};

RowLabels AddRowLabels(GameObject& row) {
  return {&Label(row, "Place", kTopLeft, {8, 0}, {48, kRowHeight}, "0", 26),
          &Label(row, "Name", kTopLeft, {64, 0}, {220, kRowHeight}, "", 26, TextAlignment::MiddleLeft),
          &Label(row, "Score", kTopRight, {-8, 0}, {120, kRowHeight}, "0", 26, TextAlignment::MiddleRight)};
}

GameObject& RowRoot(GameObject& root) {
  auto& rect = root.AddComponent<engine::RectTransform>();
  rect.sizeDelta = {0, kRowHeight};  // the list stretches it across
  return root;
}

std::shared_ptr<const engine::Template> LiveRowTemplate() {
  return std::make_shared<engine::Template>("Network Player Score", [](GameObject& root) {
    auto& background = RowRoot(root).AddComponent<engine::Image>();
    background.color = kRowColor;
    const RowLabels labels = AddRowLabels(root);
    auto& row = root.AddComponent<KZ_UI_NetworkPlayerScore>();
    row.background = &background;
    row.playerPlace = labels.place;
    row.playerName = labels.name;
    row.playerScore = labels.score;
  });
}

std::shared_ptr<const engine::Template> FinalRowTemplate() {
  return std::make_shared<engine::Template>("Network Player End Score", [](GameObject& root) {
    const RowLabels labels = AddRowLabels(RowRoot(root));
    auto& row = root.AddComponent<KZ_UI_NetworkPlayerEndScore>();
    row.playerPlace = labels.place;
    row.playerName = labels.name;
    row.playerScore = labels.score;
  });
}

std::shared_ptr<const engine::Template> NameTagTemplate() {
  return std::make_shared<engine::Template>("Player Name Tag", [](GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {240, 40};
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;  // the tag must not catch presses meant for the road
    auto& name = root.AddComponent<Text>();
    name.fontSize = 24;
    name.alignment = TextAlignment::MiddleCenter;
    auto& tag = root.AddComponent<KZ_PlayerNameTag>();
    tag.offset = kNameTagOffset;
    tag.cGroup = &group;
    tag.playerName = &name;
  });
}

GameObject& ScoreList(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at) {
  GameObject& list = Part(parent, name, anchor, at, {420, 4 * (kRowHeight + 4)});
  list.AddComponent<StackedList>();
  return list;
}

void BuildGameplayPanel(GameObject& panel, KZ_UICanvasManager& hud) {
  GameObject& current = Panel(panel, "Current Points Panel", kTop, {0, -40}, {420, 140});
  hud.currentPointsPanel = &current;
  hud.currentPoints = &Label(current, "Current Points", kTop, {0, -10}, {400, 80}, "0", 64);
  hud.currentMP = &Label(current, "Multiplier", kTop, {0, -90}, {400, 40}, "1 X", 32);

  auto& combo = Part(panel, "Combo Bar", kTop, {0, -190}, {420, 24}).AddComponent<engine::Slider>();
  combo.interactable = false;  // it shows the slide; the player does not set it
  hud.comboSlider = &combo;

  hud.currentCoins =
      &Label(panel, "Coins", kTopLeft, {40, -40}, {300, 50}, "0", 40, TextAlignment::MiddleLeft);
  hud.totalDiamonds =
      &Label(panel, "Diamonds", kTopLeft, {40, -100}, {300, 50}, "0", 40, TextAlignment::MiddleLeft);
  hud.countDown =
      &Label(panel, "Timer", kTopRight, {-40, -40}, {300, 60}, "", 48, TextAlignment::MiddleRight);

  GameObject& popUp = Panel(panel, "Total Points Panel", kTop, {0, -240}, {420, 90});
  popUp.AddComponent<engine::Animator>().Play(kTotalPointsPopUpState);
  popUp.SetActive(false);  // shown by the first banked slide
  hud.totalPointsPanel = &popUp;
  hud.totalPointsText.emplace_back(&Label(popUp, "Total Points", kCentre, {0, 0}, {400, 80}, "0", 56));

  Button(panel, "Pause Button", kTopRight, {-40, -120}, "PAUSE", PauseRace)
      .gameObject()
      .AddComponent<KZ_UIKeyEnter>()
      .inputName = kPauseInput;
}

void BindPauseInput(engine::InputMap& map) {
  if (!map.Find(kPauseInput))
    map.Define({.name = kPauseInput, .positiveKeys = {engine::KeyCode::Escape, engine::KeyCode::P},
                .gamepadButton = "Start"});
}

KZ_ButtonSlideAnimation& Slide(GameObject& element, SlideFrom from, KZ_ButtonSlideAnimation* after) {
  auto& slide = element.AddComponent<KZ_ButtonSlideAnimation>();
  slide.slideFrom = from;
  slide.playWhenThisEnds = after;
  return slide;
}

// A caption with its value beside it, sliding in after `after`. Returns the value label.
Text& ResultLine(GameObject& panel, const std::string& name, float y, const char* caption, const char* value,
                 SlideFrom from, KZ_ButtonSlideAnimation*& after) {
  GameObject& line = Part(panel, name + " Slide", kTop, {0, y}, {700, 80});
  after = &Slide(line, from, after);
  Label(line, "Caption", kTopLeft, {0, 0}, {300, 80}, caption, 40, TextAlignment::MiddleLeft);
  return Label(line, name + " Value", kTopRight, {0, 0}, {400, 80}, value, 56, TextAlignment::MiddleRight);
}

void BuildGameOverPanel(GameObject& panel, KZ_UICanvasManager& hud) {
  Label(panel, "Title", kTop, {0, -60}, {800, 100}, "RACE OVER", 72);
  KZ_ButtonSlideAnimation* previous = nullptr;
  // Only the points label holds a plain number: a counter could not read "58 $" or "120 M".
  Text& points = ResultLine(panel, "Points", -200, "POINTS", "0", SlideFrom::Left, previous);
  points.gameObject().AddComponent<KZ_CountAnimation>();
  hud.totalPointsText.emplace_back(&points);
  hud.totalAwardText.emplace_back(
      &ResultLine(panel, "Coins", -300, "COINS", "0 $", SlideFrom::Right, previous));
  hud.totalDriftDistanceText.emplace_back(
      &ResultLine(panel, "Distance", -400, "DISTANCE", "0 M", SlideFrom::Left, previous));

  engine::Handle<KZ_UICanvasManager> owner = &hud;
  auto& restart = Button(panel, "Restart Button", kBottom, {-160, 80}, "RESTART", [owner] {
    if (owner) owner->Restart();
  });
  previous = &Slide(restart.gameObject(), SlideFrom::Buttom, previous);
  auto& quit = Button(panel, "Quit Button", kBottom, {160, 80}, "QUIT", [owner] {
    if (owner) owner->Quit();
  });
  Slide(quit.gameObject(), SlideFrom::Buttom, previous);

  hud.networkPlayerEndScoreContent = &ScoreList(panel, "Final Scores", kTopRight, {-40, -200});
}

void BuildOptionsPanel(GameObject& panel, KZ_UICanvasManager& hud) {
  Label(panel, "Title", kTop, {0, -200}, {800, 100}, "PAUSED", 72);
  Button(panel, "Resume Button", kCentre, {0, 0}, "RESUME", PauseRace);
  engine::Handle<KZ_UICanvasManager> owner = &hud;
  Button(panel, "Restart Button", kCentre, {0, -100}, "RESTART", [owner] {
    if (owner) owner->Restart();
  });
  Button(panel, "Quit Button", kCentre, {0, -200}, "QUIT", [owner] {
    if (owner) owner->Quit();
  });
}

}  // namespace

void StackedList::OnLateFrame() {
  float top = 0;
  for (engine::Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    auto* rect = child->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) continue;
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -top};
    top += rect->sizeDelta.y + spacing;
  }
}

KZ_UICanvasManager& BuildRaceHud(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();
  BindPauseInput(e.Get<engine::InputSystem>().map());
  GameObject& root = e.CreateObject(kRaceHudName, &scene);
  root.AddComponent<engine::Canvas>();
  auto& hud = root.AddComponent<KZ_UICanvasManager>();

  // First, so that every panel draws over the tags.
  GameObject& tags = Cover(root, "Name Tags");
  hud.playerNameTagContent = &tags;
  hud.playerNameTagPrefab = NameTagTemplate();

  GameObject& gameplay = Cover(root, "Gameplay Panel");
  hud.gamePlayPanel = &gameplay;
  BuildGameplayPanel(gameplay, hud);

  GameObject& multiplayer = Cover(root, "Multiplayer Panel");
  hud.multiplayerPanel = &multiplayer;
  hud.networkPlayerScoreContent = &ScoreList(multiplayer, "Live Scores", kTopLeft, {40, -180});
  hud.networkPlayerScorePrefab = LiveRowTemplate();
  hud.networkPlayerEndScorePrefab = FinalRowTemplate();

  GameObject& gameOver = Cover(root, "Game Over Panel");
  gameOver.AddComponent<engine::Image>().color = kPanelColor;
  gameOver.SetActive(false);  // its slides wait off-screen from the moment it is first shown
  hud.gameOverPanel = &gameOver;
  BuildGameOverPanel(gameOver, hud);

  GameObject& options = Cover(root, "Options Panel");
  options.AddComponent<engine::Image>().color = kPanelColor;
  options.SetActive(false);
  hud.optionsPanel = &options;
  BuildOptionsPanel(options, hud);

  // The game's message line (a lost link to the relay, for one), on a canvas of its own, which the
  // informer keeps across scene loads once it has started.
  GameObject& messages = e.CreateObject("Message Line", &scene);
  messages.AddComponent<engine::Canvas>();
  Text& line = Label(messages, "Message", kTop, {0, -240}, {1200, 60}, "", 34);
  messages.AddComponent<KZ_UIInformer>().infoText = &line;
  return hud;
}

}  // namespace content
