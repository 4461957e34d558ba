#include "content/race_hud.hpp"

#include <memory>
#include <string>

#include "content/options_panel.hpp"
#include "content/race_gauges.hpp"
#include "content/scene_objects.hpp"
#include "content/sounds/sound_bank.hpp"
#include "content/ui_parts.hpp"
#include "game/ads/AdPause.hpp"
#include "game/ads/RaceOverInterstitial.hpp"
#include "game/ads/banner_placements.hpp"
#include "game/hud/KZ_CountAnimation.hpp"
#include "game/hud/KZ_PlayerNameTag.hpp"
#include "game/scenery/KZ_TextToCameraRotation.hpp"
#include "game/hud/KZ_UICanvasManager.hpp"
#include "game/hud/KZ_UIInformer.hpp"
#include "game/hud/KZ_UI_NetworkPlayerEndScore.hpp"
#include "game/hud/KZ_UI_NetworkPlayerScore.hpp"
#include "game/options/FPSLIMIT.hpp"
#include "game/hud/crash_popup.hpp"
#include "game/hud/hud_texts.hpp"
#include "game/hud/race_countdown.hpp"
#include "game/hud/race_over_summary.hpp"
#include "game/options/KZ_ButtonSlideAnimation.hpp"
#include "game/options/ShowFPS.hpp"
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
// The most rows a score list holds: the player and seven rivals offline (a room online holds four).
constexpr float kListedRacers = 8;
constexpr float kResultLineHeight = 62;
constexpr float kResultLineWidth = 700;  // clear of the final scores on a 4:3 screen
constexpr engine::Color kCrashFlashColor{kWarningColor.r, kWarningColor.g, kWarningColor.b, 0};  // see-through until a crash
constexpr engine::Vec3 kNameTagOffset{0, 2, 0};  // m above the car's root: over the roof
constexpr float kFrameRateRefresh = 0.5f;  // s
constexpr Vec2 kCrashPopup{420, 130};
// The game's message line, along the bottom of the screen.
constexpr float kMessageLineY = 30, kMessageLineHeight = 80;

// The gameplay manager's Pause, found when pressed: the manager sits elsewhere in the track scene.
void PauseRace() {
  // The HUD's Pause button and the pause panel's Resume button both call this, so one handler
  // serves both ways. Without a manager the press does nothing.
  if (KZ_GameplayManager* manager = KZ_GameplayManager::Instance()) manager->Pause();
}

// Three labels in a row, as both score lists show them: place, nickname, points.
struct RowLabels {
  Text* place;
  Text* name;
  Text* score;
};

RowLabels AddRowLabels(GameObject& row) {
  Stack left = Stack::Row(kTopLeft, {8, 0}, 8);
  constexpr Vec2 kPlace{48, kRowHeight}, kName{220, kRowHeight}, kScore{120, kRowHeight};
  return {&Label(row, "Place", left.anchor(), left.Next(kPlace), kPlace, "0", 26),
          &Label(row, "Name", left.anchor(), left.Next(kName), kName, "", 26, TextAlignment::MiddleLeft),
          &Label(row, "Score", kTopRight, {-8, 0}, kScore, "0", 26, TextAlignment::MiddleRight)};
}

GameObject& RowRoot(GameObject& root) {
  // The height set here is what StackedList reads to place the row and the one after it, so a row
  // without this rect would be left out of the list.
  auto& rect = root.AddComponent<engine::RectTransform>();
  rect.sizeDelta = {0, kRowHeight};  // the list stretches it across
  return root;
}

std::shared_ptr<const engine::Template> LiveRowTemplate() {
  return std::make_shared<engine::Template>("Network Player Score", [](GameObject& root) {
    auto& background = Style(RowRoot(root).AddComponent<engine::Image>(), PanelStyle::Panel);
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
    // The same three columns as the live row, but with no background image to hand over.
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
    root.AddComponent<KZ_TextToCameraRotation>();
    tag.offset = kNameTagOffset;
    tag.cGroup = &group;
    tag.playerName = &name;
  });
}

GameObject& ScoreList(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at) {
  GameObject& list = Part(parent, name, anchor, at, {420, kListedRacers * (kRowHeight + 4)});
  list.AddComponent<StackedList>();
  return list;
}

// A small picture drawn by the interface from its sprite name (icon_names.hpp).
constexpr Vec2 kIconSize{44, 44};
void Icon(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at, std::string_view sprite) {
  auto& image = Part(parent, name, anchor, at, kIconSize).AddComponent<engine::Image>();
  image.sprite = std::string(sprite);
  image.raycastTarget = false;
}

// The crash popup under the slide's total, and the flash over the whole screen behind it.
void BuildCrashPopup(GameObject& panel, GameObject& root, Vec2 at) {
  auto& crash = root.AddComponent<CrashPopup>();
  auto& flash = Cover(panel, "Crash Flash").AddComponent<engine::Image>();
  flash.color = kCrashFlashColor;
  flash.raycastTarget = false;  // the road's controls stay pressable through it
  crash.flash = &flash;
  // A notice over the race, not a question: no shade, and the car stays the player's.
  GameObject& popup = Panel(panel, "Crash Popup", kTop, at, kCrashPopup, PanelStyle::Popup);
  Style(Localize(Label(popup, "Crash Caption", kTop, {0, -6}, {400, 40}, "", 36), "hud.crash"), kWarningColor);
  crash.pointsLost = &Style(Label(popup, "Points Lost", kTop, {0, -44}, {400, 80}, "0", 60), kWarningColor);
  crash.popup = &popup;
}

void BuildGameplayPanel(GameObject& panel, GameObject& root, KZ_UICanvasManager& hud, const TrackOutline& outline) {
  // Down the top middle: the slide, its bars, and the total's pop-up under them.
  Stack middle = Stack::Column(kTop, {0, -40}, 8);
  constexpr Vec2 kSlide{420, 170}, kCombo{420, 24}, kMultiplier{420, 12}, kNext{420, 30}, kTotal{420, 110};
  GameObject& current = Panel(panel, "Current Points Panel", middle.anchor(), middle.Next(kSlide), kSlide);
  hud.currentPointsPanel = &current;
  Localize(Label(current, "Slide Caption", kTop, {0, -6}, {400, 30}, "", 26), "hud.slide");
  hud.currentPoints = &Label(current, "Current Points", kTop, {0, -36}, {400, 80}, "0", 64);
  hud.currentMP = &Label(current, "Multiplier", kTop, {0, -118}, {400, 40}, "1 X", 32);

  hud.comboSlider = &ValueBar(panel, "Combo Bar", middle.anchor(), middle.Next(kCombo), kCombo);
  hud.multiplierSlider = &ValueBar(panel, "Multiplier Bar", middle.anchor(), middle.Next(kMultiplier), kMultiplier);
  hud.nextMultiplier = &Label(panel, "Next Multiplier", middle.anchor(), middle.Next(kNext), kNext, "", 24);

  GameObject& popUp = Panel(panel, "Total Points Panel", middle.anchor(), middle.Next(kTotal), kTotal);
  popUp.AddComponent<engine::Animator>().Play(kTotalPointsPopUpState);
  popUp.SetActive(false);  // shown by the first banked slide
  hud.totalPointsPanel = &popUp;
  Localize(Label(popUp, "Total Caption", kTop, {0, -4}, {400, 30}, "", 26), "hud.total");
  hud.totalPointsText.emplace_back(&Label(popUp, "Total Points", kTop, {0, -28}, {400, 80}, "0", 56));
  const Vec2 crashAt = middle.Next(kCrashPopup);  // a crash may come while the total still shows

  // The balances down the top left, each an icon with its number beside it.
  constexpr Vec2 kBalance{300, 50};
  constexpr Grid balances{kTopLeft, {40, -40}, {kIconSize.x + 12 + kBalance.x, kBalance.y}, {0, 10}, 1};
  int row = 0;
  for (const auto& [icon, sprite, name, shows] : {std::tuple{"Coin Icon", engine::icons::kCoin, "Coins", &hud.currentCoins},
                                                  std::tuple{"Diamond Icon", engine::icons::kDiamond, "Diamonds",
                                                             &hud.totalDiamonds}}) {
    Stack across = Stack::Row(kTopLeft, balances.At(row++), 12);
    Icon(panel, icon, across.anchor(), across.Next(kIconSize) - Vec2{0, (kBalance.y - kIconSize.y) / 2}, sprite);
    *shows = &Label(panel, name, across.anchor(), across.Next(kBalance), kBalance, "0", 40, TextAlignment::MiddleLeft);
  }

  // Down the top right: the timer (the free ride's caption beside it, where a countdown has none),
  // then the pause button.
  Stack right = Stack::Column(kTopRight, {-40, -40}, 20);
  constexpr Vec2 kTimer{300, 60}, kFreeRide{360, 60};
  Stack timerRow = Stack::Row(kTopRight, right.Next(kTimer), 20);
  hud.countDown =
      &Label(panel, "Timer", timerRow.anchor(), timerRow.Next(kTimer), kTimer, "", 48, TextAlignment::MiddleRight);
  GameObject& freeRide =
      Localize(Label(panel, "Free Ride Caption", timerRow.anchor(), timerRow.Next(kFreeRide), kFreeRide, "", 40,
                     TextAlignment::MiddleRight),
               std::string(texts::kFreeRide))
          .gameObject();
  freeRide.SetActive(false);  // shown in a free ride only
  hud.freeRideCaption = &freeRide;
  Localize(Button(panel, "Pause Button", right.anchor(), right.Next(kButtonSize), "", PauseRace), "hud.pause")
      .gameObject()
      .AddComponent<KZ_UIKeyEnter>()
      .inputName = kPauseInput;

  // Up the bottom right: the nitro gauge, the speedometer over it.
  Stack bottomRight = Stack::Column(kBottomRight, {-40, 40}, 20);
  constexpr Vec2 kNitro{300, 70};
  GameObject& nitro = Part(panel, "Nitro Panel", bottomRight.anchor(), bottomRight.Next(kNitro), kNitro);
  Localize(Label(nitro, "Nitro Caption", kTopLeft, {0, 0}, {kNitro.x, 30}, "", 26, TextAlignment::MiddleLeft),
           "hud.nitro");
  hud.nitroPanel = &nitro;
  hud.nitroGauge = &ValueBar(nitro, "Nitro Gauge", kBottomLeft, {0, 0}, {kNitro.x, 28});
  AddSpeedometer(panel, bottomRight.anchor(), bottomRight.Next(kSpeedometerSize));

  // Up the bottom left: the frame rate, the minimap over it.
  Stack bottomLeft = Stack::Column(kBottomLeft, {40, 10}, 20);
  constexpr Vec2 kFrameRate{240, 40};
  auto& counter = panel.AddComponent<ShowFPS>();
  counter.refresh = kFrameRateRefresh;
  counter.m_TEXT = &Label(panel, "Frame Rate", bottomLeft.anchor(), bottomLeft.Next(kFrameRate), kFrameRate, "", 24,
                          TextAlignment::MiddleLeft);
  AddMinimap(panel, bottomLeft.anchor(), bottomLeft.Next(kMinimapSize), outline);
  BuildCrashPopup(panel, root, crashAt);
}


void BindPauseInput(engine::InputMap& map) {
  // The input is defined only if the map has none by this name, so a binding that is already
  // there, from an earlier race for one, is kept and not defined twice.
  if (!map.Find(kPauseInput))
    map.Define({.name = kPauseInput, .positiveKeys = {engine::KeyCode::Escape, engine::KeyCode::P},
                .gamepadButton = "Start"});
}

KZ_ButtonSlideAnimation& Slide(GameObject& element, SlideFrom from, KZ_ButtonSlideAnimation* after) {
  auto& slide = element.AddComponent<KZ_ButtonSlideAnimation>();
  slide.slideFrom = from;
  // The chain points backwards: each slide names the one it waits for, and the first names none.
  slide.playWhenThisEnds = after;
  return slide;
}

// A caption with its value beside it, sliding in after `after`. Returns the value label.
Text& ResultLine(GameObject& panel, const std::string& name, float y, std::string_view caption, const char* value,
                 SlideFrom from, KZ_ButtonSlideAnimation*& after) {
  GameObject& line = Part(panel, name + " Slide", kTop, {0, y}, {kResultLineWidth, kResultLineHeight});
  after = &Slide(line, from, after);
  Localize(Label(line, "Caption", kTopLeft, {0, 0}, {420, kResultLineHeight}, "", 34, TextAlignment::MiddleLeft),
           std::string(caption));
  return Label(line, name + " Value", kTopRight, {0, 0}, {kResultLineWidth - 420, kResultLineHeight}, value, 46,
               TextAlignment::MiddleRight);
}

void BuildGameOverPanel(GameObject& panel, GameObject& root, KZ_UICanvasManager& hud) {
  Style(Localize(Label(panel, "Title", kTop, {0, -40}, {800, 100}, "", kTitleSize), "hud.raceOver"), kAccentColor);
  KZ_ButtonSlideAnimation* previous = nullptr;
  // The result lines one under another below the title and the place.
  constexpr Grid lines{kTop, {0, -200}, {kResultLineWidth, kResultLineHeight}, {0, 0}, 1};
  int line = 0;
  const auto next = [&line, &lines] { return lines.At(++line).y; };
  const float y = lines.At(0).y;
  // Only the points label holds a plain number: a counter could not read "58 $" or "120 M".
  Text& points = ResultLine(panel, "Points", y, "hud.points", "0", SlideFrom::Left, previous);
  points.gameObject().AddComponent<KZ_CountAnimation>();
  hud.totalPointsText.emplace_back(&points);
  hud.totalAwardText.emplace_back(&ResultLine(panel, "Coins", next(), "hud.coins", "0 $", SlideFrom::Right, previous));
  hud.totalDriftDistanceText.emplace_back(
      &ResultLine(panel, "Distance", next(), "hud.distance", "0 M", SlideFrom::Left, previous));
  auto& summary = root.AddComponent<RaceOverSummary>();
  // Between the title and the lines.
  summary.place = &Style(Label(panel, "Place", kTop, {0, -148}, {800, 44}, "", 38), kAccentColor);
  summary.raceTime = &ResultLine(panel, "Time", next(), "hud.time", "00:00:00", SlideFrom::Right, previous);
  summary.finishBonus =
      &ResultLine(panel, "Finish Bonus", next(), "hud.finishBonus", "0 $", SlideFrom::Left, previous);
  summary.coinsPaid = &ResultLine(panel, "Coins Paid", next(), "hud.coinsPaid", "0 $", SlideFrom::Right, previous);
  summary.balance = &ResultLine(panel, "Balance", next(), "hud.balance", "0 $", SlideFrom::Left, previous);
  Text& best = ResultLine(panel, "Best", next(), "hud.best", "0", SlideFrom::Right, previous);
  summary.bestScore = &best;
  Text& mark = Localize(Label(best.transform().parent()->gameObject(), "New Best", kTopRight, {200, 0},
                              {200, kResultLineHeight}, "", 34),
                        "hud.newBest");
  Style(mark, kAccentColor);
  summary.newBestMark = &mark.gameObject();

  // Leaving a finished race, to the next one or to the menu, may pass an interstitial first.
  engine::Handle<KZ_UICanvasManager> owner = &hud;
  engine::Handle<RaceOverInterstitial> ad = &root.AddComponent<RaceOverInterstitial>();
  const auto leave = [owner, ad](void (KZ_UICanvasManager::*onward)()) {
    return [owner, ad, onward] {
      if (ad) ad->Leave([owner, onward] {
        if (owner) ((*owner).*onward)();
      });
    };
  };
  // Above the message line, which runs along the bottom.
  constexpr Grid buttons = CentredRow(kBottom, {0, kMessageLineY + kMessageLineHeight + 20}, kButtonSize, 40, 2);
  auto& restart = Style(
      Localize(Button(panel, "Restart Button", buttons.anchor, buttons.At(0), "", leave(&KZ_UICanvasManager::Restart)),
               "hud.restart"),
      ButtonStyle::Primary);
  previous = &Slide(restart.gameObject(), SlideFrom::Buttom, previous);
  auto& quit =
      Localize(Button(panel, "Quit Button", buttons.anchor, buttons.At(1), "", leave(&KZ_UICanvasManager::Quit)),
               "hud.quit");
  Slide(quit.gameObject(), SlideFrom::Buttom, previous);

  hud.networkPlayerEndScoreContent = &ScoreList(panel, "Final Scores", kTopRight, {-40, -200});
}

// The pause's title and buttons down the left, the options beside them: the two side by side round
// the middle, narrow enough for a 4:3 screen.
void BuildPausePanel(GameObject& panel, KZ_UICanvasManager& hud) {
  constexpr float kColumn = kButtonSize.x, kGap = 40;
  const float across = kColumn + kGap + kOptionsPanelSize.x;
  const float columnX = -across / 2 + kColumn / 2;
  Stack down = Stack::Column(kCentre, {columnX, 260}, 30);
  constexpr Vec2 kTitle{kColumn, 100};
  Style(Localize(Label(panel, "Title", down.anchor(), down.Next(kTitle), kTitle, "", kTitleSize), "hud.paused"),
        kAccentColor);
  WithIcon(Style(Localize(Button(panel, "Resume Button", down.anchor(), down.Next(kButtonSize), "", PauseRace),
                          "hud.resume"),
                 ButtonStyle::Primary),
           engine::icons::kPlay);
  engine::Handle<KZ_UICanvasManager> owner = &hud;
  Localize(Button(panel, "Restart Button", down.anchor(), down.Next(kButtonSize), "", [owner] {
    if (owner) owner->Restart();
  }), "hud.restart");
  Localize(Button(panel, "Quit Button", down.anchor(), down.Next(kButtonSize), "", [owner] {
    if (owner) owner->Quit();
  }), "hud.quit");
  AddOptionsPanel(panel, {across / 2 - kOptionsPanelSize.x / 2, 20});
}

// The countdown on a canvas of its own, over the HUD, since the HUD's is hidden until the start.
void BuildCountdown(engine::Scene& scene) {
  GameObject& root = engine::Engine::Current().CreateObject(kRaceCountdownName, &scene);
  root.AddComponent<engine::Canvas>().sortOrder = 1;
  auto& countdown = root.AddComponent<RaceCountdown>();
  countdown.label = &Label(Cover(SafeArea(root), "Countdown Layer"), "Countdown", kCentre, {0, 80}, {600, 300}, "", 220);
  countdown.beepClip = BankClip("Sounds/CountdownBeep");
  countdown.goClip = BankClip("Sounds/CountdownGo");
}

}  // namespace

// Placing the rows anew in each late frame closes the gap when one is hidden or destroyed, and
// follows any change in their order or height, without the code that adds rows having to ask for
// it.
void StackedList::OnLateFrame() {
  const auto* own = GetComponent<engine::RectTransform>();
  // Without a rect of its own the list counts as 0 high, and with fitInside set no row of any
  // height would then fit.
  const float height = own ? own->sizeDelta.y : 0;
  float top = 0;
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& row = child->gameObject();
    // Rows that are hidden or about to be destroyed take up no room, so those below move up.
    if (!row.activeSelf() || row.destroyPending()) continue;
    auto* rect = row.GetComponent<engine::RectTransform>();
    if (!rect) continue;
    // With a height of 208, rows of 48 and a spacing of 4, the fourth row starts at 156 and ends
    // at 204, so it stays; a fifth would end at 256 and is hidden. The test above then skips it in
    // later frames, so a row hidden here stays hidden until other code activates it. The loop goes
    // on, as a shorter row further down may still fit.
    if (fitInside && top + rect->sizeDelta.y > height) {
      row.SetActive(false);
      continue;
    }
    // Both anchors lie on the list's top edge and span its width, so sizeDelta.y is the row's true
    // height and a sizeDelta.x of 0 makes it as wide as the list. Up is positive, hence the minus
    // on `top`.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -top};
    top += rect->sizeDelta.y + spacing;
  }
}

KZ_UICanvasManager& BuildRaceHud(engine::Scene& scene, const TrackOutline& outline) {
  engine::Engine& e = engine::Engine::Current();
  BindPauseInput(e.Get<engine::InputSystem>().map());
  GameObject& root = e.CreateObject(kRaceHudName, &scene);
  root.AddComponent<engine::Canvas>();
  root.AddComponent<FPSLIMIT>();
  auto& hud = root.AddComponent<KZ_UICanvasManager>();
  // The menu's banner does not follow the player onto the track; a full-screen ad holds the race.
  root.AddComponent<HideBannerGen2>();
  root.AddComponent<AdPause>();

  // First, so that every panel draws over the tags. They point at cars on the whole screen, so they
  // stand outside its safe area.
  GameObject& tags = Cover(root, "Name Tags");
  hud.playerNameTagContent = &tags;
  hud.playerNameTagPrefab = NameTagTemplate();
  GameObject& screen = SafeArea(root);

  GameObject& gameplay = Cover(screen, "Gameplay Panel");
  hud.gamePlayPanel = &gameplay;
  BuildGameplayPanel(gameplay, root, hud, outline);

  GameObject& multiplayer = Cover(screen, "Multiplayer Panel");
  hud.multiplayerPanel = &multiplayer;
  hud.networkPlayerScoreContent = &ScoreList(multiplayer, "Live Scores", kTopLeft, {40, -180});
  hud.networkPlayerScorePrefab = LiveRowTemplate();
  hud.networkPlayerEndScorePrefab = FinalRowTemplate();

  GameObject& gameOver = Cover(screen, "Game Over Panel");
  Style(gameOver.AddComponent<engine::Image>(), PanelStyle::Shade);
  gameOver.AddComponent<engine::UiPanel>();  // for the keys: Restart and Quit
  gameOver.SetActive(false);  // its slides wait off-screen from the moment it is first shown
  hud.gameOverPanel = &gameOver;
  BuildGameOverPanel(gameOver, root, hud);

  GameObject& options = Cover(screen, "Options Panel");
  Style(options.AddComponent<engine::Image>(), PanelStyle::Shade);
  options.AddComponent<engine::UiPanel>();  // Esc resumes through the Pause input, as it paused
  options.SetActive(false);
  hud.optionsPanel = &options;
  BuildPausePanel(options, hud);
  BuildCountdown(scene);

  // The game's message line (a lost link to the relay, for one), on a canvas of its own, which the
  // informer keeps across scene loads once it has started.
  GameObject& messages = e.CreateObject("Message Line", &scene);
  messages.AddComponent<engine::Canvas>();
  // Along the bottom, between the minimap and the speedometer, under the pause's options.
  Text& line = BandLabel(SafeArea(messages), "Message", kBottom, kMessageLineY, kMessageLineHeight, 420, 34);
  line.raycastTarget = false;  // words over the race, never in the way of a tap on the panels below
  messages.AddComponent<KZ_UIInformer>().infoText = &line;
  return hud;
}

}  // namespace content
