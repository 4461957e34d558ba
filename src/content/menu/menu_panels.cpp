#include "content/menu/menu_panels.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "content/build_list.hpp"
#include "content/menu/garage.hpp"
#include "content/menu/screen_cover.hpp"
#include "content/menu/shown_car_label.hpp"
#include "content/options_panel.hpp"
#include "content/scene_objects.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "content/tracks/track_outline.hpp"
#include "content/ui_parts.hpp"
#include "game/ads/AdsOnly.hpp"
#include "game/ads/connectivity_check.hpp"
#include "game/ads/myrateSys.hpp"
#include "game/ads/rewarded_placements.hpp"
#include "game/hud/KZ_InfoDisplayer.hpp"
#include "game/hud/hud_texts.hpp"
#include "game/hud/number_text.hpp"
#include "game/hud/track_picture.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "game/menu/KZ_UIMobileDrag.hpp"
#include "game/menu/KZ_UI_ToggleMode.hpp"
#include "game/menu/rivals_choice.hpp"
#include "game/profile/AddCoins.hpp"
#include "game/profile/Map.hpp"
#include "game/profile/best_scores.hpp"
#include "game/profile/owned_maps.hpp"
#include "game/scenery/DemoScript.hpp"
#include "platform/localization/localization.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Text;
using engine::TextAlignment;
using engine::Vec2;
using Menu = Handle<KZ_MainMenuManager>;
using MenuPanel = Handle<GameObject> KZ_MainMenuManager::*;

constexpr Vec2 kWideButton{320, 100};
// The showroom's bottom row on the narrowest (4:3) screen, 1663 wide: the stats from the left edge,
// SELECT and MODIFY round the middle and PLAY at the right, a gap between each.
constexpr Vec2 kStatsPanel{440, 200}, kCarButton{300, 100};
constexpr float kShownCarLine = 600;  // the car's name and mark, over SELECT and MODIFY
constexpr Vec2 kTrackCard{440, 420};
constexpr Vec2 kFreeRoamCard{900, 110};
constexpr Vec2 kRivalsRow{520, 80};
constexpr Vec2 kTrackButton{400, 100};  // room for a lock's three lines
constexpr Vec2 kTrackButtonAt{0, -20};  // from the card's top
constexpr Vec2 kTrackPicture{400, 180};
constexpr Vec2 kTrackCardLine{400, 44};  // the kind, the best
constexpr float kTrackCardLineGap = 10;
constexpr float kTrackPictureInset = 10;
constexpr float kTrackCardGap = 40;
// The top bar's buttons reach this far down from the top; a panel's Back button this far up from the bottom.
constexpr float kTopBarBottom = 100, kBackRowTop = 130;

// What a screen panel stands on: the showroom, a solid backing, or a solid backing that also rests
// the showroom's camera while it is shown.
enum class Backing { None, Solid, Covering };

// A panel covering the canvas, as the scene opens it: shown or hidden, on its backing.
GameObject& ScreenPanel(MenuParts& menu, const std::string& name, bool shown, Backing backing) {
  GameObject& panel = Cover(menu.screen, name);
  if (backing != Backing::None) Style(panel.AddComponent<engine::Image>(), PanelStyle::Screen);
  if (backing == Backing::Covering) panel.AddComponent<ScreenCover>();
  panel.SetActive(shown);
  return panel;
}

// A button that opens one of the manager's panels, looked up when pressed, in place of the garage
// when that is open (the top bar's buttons are pressed there too).
engine::Button& OpenPanelButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at,
                                const std::string& caption, MenuParts& menu, MenuPanel panel,
                                Vec2 size = kButtonSize) {
  Menu manager = &menu.manager;
  Handle<GameObject> screen = &menu.screen;
  return Button(parent, name, anchor, at, caption, [manager, screen, panel] {
    if (screen) CloseGarage(*screen);
    if (manager) manager->OpenMenu(((*manager).*panel).get());
  }, size);
}

// A purchase button: its first label is the price the manager writes ("\n18000", the number on the
// second line), with the caption on the first line above it.
GameObject& PriceButton(GameObject& parent, const std::string& name, const std::string& captionKey,
                        std::function<void()> action) {
  engine::Button& button = Button(parent, name, kBottom, {0, 40}, "", std::move(action), kWideButton);
  Style(button, ButtonStyle::Buy);
  Style(Localize(Label(button.gameObject(), "Offer", kTop, {0, -6}, {kWideButton.x, 44}, "", 26), captionKey),
        LookOf(ButtonStyle::Buy).caption);
  return button.gameObject();
}

// What kind of race the track holds: "COUNTDOWN 120 S", "FREE RIDE", each at night or not.
localization::Words TrackKind(const TrackLayout& layout) {
  if (layout.gameType != GameType::CountDown) return {layout.isNight ? "menu.freeRideNightTrack" : texts::kFreeRide};
  return {layout.isNight ? "menu.countdownNightTrack" : "menu.countdownTrack",
          {std::to_string(static_cast<int>(layout.targetTime))}};
}

// The best race total on the track, as the race-over panel stored it, or that it has none yet.
localization::Words BestScoreWords(const TrackLayout& layout) {
  const std::optional<int32_t> best = best_scores::Best(engine::Prefs(), layout.name);
  if (!best) return {"menu.noBestScore"};
  return {"menu.bestScore", {FormatF0(*best)}};
}

// A cover over `over`'s place that says it needs the internet; the connectivity check shows it offline.
GameObject& OnlineOnlyCover(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size) {
  GameObject& cover = Panel(parent, name, anchor, at, size, PanelStyle::Lock);
  Style(Localize(Label(cover, name + " Text", kCentre, {0, 0}, size, "", 30), "menu.onlineOnly"), kAccentColor);
  cover.SetActive(false);
  return cover;
}

// The cover over a priced track's button: pressing it buys the track with coins, and the shop hides it once owned.
void AddTrackLock(GameObject& card, const TrackLayout& layout, MenuParts& menu) {
  auto& button = Style(Button(card, layout.name + " Lock", kTop, kTrackButtonAt, "", nullptr, kTrackButton),
                       ButtonStyle::Lock);
  GameObject& lock = button.gameObject();
  Handle<AddCoins> shop = &menu.shop;
  Handle<GameObject> self = &lock;
  button.onClick.Subscribe([shop, self] {
    if (shop) shop->Buy(self.get());
  });
  Text& caption = *lock.GetComponentInChildren<Text>(true);
  localization::Show(&caption, {"menu.lockedTrack", {layout.name, std::to_string(layout.mapPrice)}});
  caption.fontSize = kCaptionSize;
  AddIcon(lock, engine::icons::kLock, caption);
  auto& map = lock.AddComponent<Map>();
  map.mapName = layout.name;
  map.mapPrice = layout.mapPrice;
  menu.shop.mapLockButtons.emplace_back(&lock);
  // Offline the first two priced tracks not yet owned cannot be bought: the connectivity check blocks
  // them. An owned track has no block, so it stays playable offline.
  CheckNetwork* check = menu.canvas.GetComponent<CheckNetwork>();
  const std::vector<std::string> owned = LoadOwnedMaps();
  if (!check || std::find(owned.begin(), owned.end(), layout.name) != owned.end()) return;
  for (Handle<engine::Image>* block : {&check->BlockMap1, &check->BlockMap2}) {
    if (*block) continue;
    *block = OnlineOnlyCover(card, layout.name + " Online Block", kTop, kTrackButtonAt, kTrackButton)
                 .GetComponent<engine::Image>();
    break;
  }
}

void AddTrackCard(GameObject& panel, const TrackEntry& track, const Grid& row, int n, MenuParts& menu) {
  const TrackLayout& layout = track.layout;
  GameObject& card = row.Cell(panel, layout.name + " Track", n);
  Style(card.AddComponent<engine::Image>(), PanelStyle::Card);
  Menu manager = &menu.manager;
  const int32_t buildIndex = track.buildIndex;
  // The name (it plays) and the picture from the top, the kind and the best from the bottom.
  Stack down = Stack::Column(kTop, kTrackButtonAt, kTrackCardLineGap);
  Button(card, layout.name + " Button", down.anchor(), down.Next(kTrackButton), layout.name, [manager, buildIndex] {
    if (manager) manager->PlayScene(buildIndex);
  }, kTrackButton);
  // On the card's own face: a backing of its own would be one more layer to blend.
  GameObject& picture = Part(card, layout.name + " Picture", down.anchor(), down.Next(kTrackPicture), kTrackPicture);
  const Vec2 drawn{kTrackPicture.x - 2 * kTrackPictureInset, kTrackPicture.y - 2 * kTrackPictureInset};
  DrawTrackPicture(OutlineOf(layout),
                   Part(picture, layout.name + " Map", kCentre, {0, 0}, drawn).AddComponent<engine::LineArt>(), drawn);
  Stack up = Stack::Column(kBottom, {0, 16}, 4);
  Text& best = Style(Label(card, layout.name + " Best", up.anchor(), up.Next(kTrackCardLine), kTrackCardLine, "", 26),
                     kAccentColor);
  localization::Show(&best, BestScoreWords(layout));
  localization::Show(&Label(card, layout.name + " Kind", up.anchor(), up.Next(kTrackCardLine), kTrackCardLine, "", 28),
                     TrackKind(layout));
  // Over the name only: a locked track's picture shows what the coins buy.
  if (layout.mapPrice > 0) AddTrackLock(card, layout, menu);
}

// Beside the Back button: how many rivals an offline race has, "RIVALS  <  3  >".
void AddRivalsRow(GameObject& panel, Vec2 anchor, Vec2 at) {
  GameObject& row = Part(panel, "Rivals Row", anchor, at, kRivalsRow);
  auto& choice = row.AddComponent<RivalsChoice>();
  Localize(Label(row, "Rivals Caption", kLeft, {20, 0}, {200, 70}, "", 32, TextAlignment::MiddleRight), "menu.rivals");
  choice.count = &Label(row, "Rivals Count", kRight, {-110, 0}, {80, 70}, "0", 40);
  Handle<RivalsChoice> self = &choice;
  for (const auto& [name, caption, x, by] : {std::tuple{"Fewer Rivals Button", "<", -200.0f, -1},
                                             std::tuple{"More Rivals Button", ">", -20.0f, 1}}) {
    Button(row, name, kRight, {x, 0}, caption, [self, by = by] {
      if (self) self->Step(by);
    }, {80, 70});
  }
}

// Free roam under the tracks: free, never locked, and no race, so no stored track either.
void AddFreeRoamCard(GameObject& panel, Vec2 anchor, Vec2 at, MenuParts& menu) {
  GameObject& card = Panel(panel, "Free Roam Track", anchor, at, kFreeRoamCard, PanelStyle::Card);
  Menu manager = &menu.manager;
  Localize(Button(card, "Free Roam Button", kLeft, {20, 0}, "", [manager] {
    if (manager) manager->OpenFreeRoam();
  }, {400, 80}), "menu.freeRoam");
  Localize(Label(card, "Free Roam Kind", kRight, {-20, 0}, {440, 60}, "", 28), "menu.freeRoamKind");
}

// Under the balances: a rewarded video for coins, shown only online with ads on, and the line that
// says why it is missing offline.
void AddCashVideo(GameObject& panel, MenuParts& menu) {
  engine::Button& face = Button(panel, "Cash Video Button", kTopLeft, {30, -120}, "", nullptr, {260, 70});
  GameObject& button = Localize(face, "menu.watchCashVideo").gameObject();
  Handle<CashRewardGen2> reward = &button.AddComponent<CashRewardGen2>();
  face.onClick.Subscribe([reward] {
    if (reward) reward->ShowRewardedVideo();
  });
  button.AddComponent<AdsOnly>();
  button.SetActive(false);  // until the check has found the internet
  Text& offline = Localize(Label(panel, "No Internet Text", kTopLeft, {30, -200}, {760, 44}, "", 26,
                                 TextAlignment::MiddleLeft), "menu.noInternet");
  offline.gameObject().SetActive(false);
  if (CheckNetwork* check = menu.canvas.GetComponent<CheckNetwork>()) {
    check->WatchRewardbtn = &button;
    check->CheckNetText = &offline.gameObject();
  }
}

}  // namespace

void BuildShowroomDragArea(MenuParts& menu) {
  GameObject& area = Cover(menu.screen, "Showroom Drag Area");
  area.AddComponent<engine::Image>().color = {0, 0, 0, 0};  // unseen, but it catches the drags
  area.AddComponent<KZ_UIMobileDrag>();
}

void BuildTopBar(MenuParts& menu) {
  GameObject& bar = Cover(menu.screen, "Top Bar");
  // The balances and the video offer from the left corner, the screens and Quit from the right one.
  Stack left = Stack::Row(kTopLeft, {30, -30}, 10), right = Stack::Row(kTopRight, {-30, -30}, 10);
  constexpr Vec2 kBalance{260, 70}, kBarButton{220, 70}, kQuit{200, 70};

  GameObject& coins = Panel(bar, "Coins Panel", left.anchor(), left.Next(kBalance), kBalance);
  Style(Localize(Label(coins, "Coins Caption", kLeft, {16, 0}, {100, 60}, "", kSmallSize, TextAlignment::MiddleLeft),
                 "menu.coins"),
        kAccentColor);
  menu.manager.currencyText = &Label(coins, "Coins", kRight, {-16, 0}, {150, 60}, "0", 34, TextAlignment::MiddleRight);
  GameObject& diamonds = Panel(bar, "Diamonds Panel", left.anchor(), left.Next(kBalance), kBalance);
  Style(Localize(Label(diamonds, "Diamonds Caption", kLeft, {16, 0}, {130, 60}, "", kSmallSize,
                       TextAlignment::MiddleLeft),
                 "menu.diamonds"),
        kAccentColor);
  menu.manager.diamondsText =
      &Label(diamonds, "Diamonds", kRight, {-16, 0}, {100, 60}, "0", 34, TextAlignment::MiddleRight);
  Handle<AddCoins> shop = &menu.shop;
  GameObject& video = Localize(Button(bar, "Watch Video Button", left.anchor(), left.Next(kBarButton), "", [shop] {
    if (shop) shop->ShowRewardedVideo();
  }, kBarButton), "menu.watchVideo").gameObject();
  video.AddComponent<AdsOnly>();
  bar.AddComponent<CheckNetOneObject>().ObjectToCheck = &video;

  Menu manager = &menu.manager;
  Localize(Button(bar, "Quit Button", right.anchor(), right.Next(kQuit), "", [manager] {
    if (manager) manager->Quit();
  }, kQuit), "hud.quit");
  WithIcon(Localize(OpenPanelButton(bar, "Options Button", right.anchor(), right.Next(kBarButton), "", menu,
                                    &KZ_MainMenuManager::optionsMenu, kBarButton),
                    "options.title"),
           engine::icons::kOptions);
  Localize(OpenPanelButton(bar, "Credits Button", right.anchor(), right.Next(kBarButton), "", menu,
                           &KZ_MainMenuManager::creditsMenu, kBarButton),
           "menu.credits");
}

void BuildCarSelectPanel(MenuParts& menu) {
  KZ_MainMenuManager& manager = menu.manager;
  GameObject& panel = ScreenPanel(menu, "Car Select Panel", true, Backing::None);
  panel.AddComponent<engine::UiPanel>();  // the first screen: nothing to go back to
  manager.carSelectMenu = &panel;
  Menu m = &manager;

  // Under the top bar rather than in it: on a narrow screen the bar's two groups need its middle.
  Style(Label(panel, "Title", kTop, {0, -110}, {500, 90}, std::string(kGameTitle), kTitleSize), kAccentColor);
  AddCashVideo(panel, menu);
  auto& shown = panel.AddComponent<ShownCarLabel>();
  shown.menu = m;
  // The name and the mark over the middle buttons, clear of the stats beside them.
  Text& carName =
      Style(Label(panel, "Car Name", kBottom, {0, 230}, {kShownCarLine, 70}, "", kHeadingSize), kAccentColor);
  shown.carName = &carName;
  shown.selectedMark = &Label(panel, "Selected Mark", kBottom, {0, 180}, {kShownCarLine, 40}, "", 26);

  for (const auto& [name, caption, anchor, x, step] :
       {std::tuple{"Previous Button", "<", kLeft, 40.0f, &KZ_MainMenuManager::SelectPrevious},
        std::tuple{"Next Button", ">", kRight, -40.0f, &KZ_MainMenuManager::SelectNext}}) {
    auto& arrow = Button(panel, name, anchor, {x, 0}, caption, [m, step = step] {
      if (m) ((*m).*step)();
    }, {110, 160});
    arrow.gameObject().GetComponentInChildren<Text>(true)->fontSize = kTitleSize;
  }

  GameObject& stats = Panel(panel, "Stats Panel", kBottomLeft, {30, 30}, kStatsPanel);
  constexpr Vec2 kStatCaption{160, 50}, kStatBar{kStatsPanel.x - 50 - kStatCaption.x, 26};
  constexpr Grid statRows{kTopLeft, {20, -25}, {kStatCaption.x + kStatBar.x, 50}, {0, 5}, 1};  // a caption and its bar each
  int row = 0;
  for (const auto& [name, bar] : {std::pair{"Speed", &KZ_MainMenuManager::speed},
                                  std::pair{"Handling", &KZ_MainMenuManager::handling},
                                  std::pair{"Brake", &KZ_MainMenuManager::brake}}) {
    const Vec2 at = statRows.At(row++);
    Localize(Label(stats, std::string(name) + " Caption", kTopLeft, at, kStatCaption, "", 28, TextAlignment::MiddleLeft),
             std::string("menu.stat.") + name);
    manager.*bar = &ValueBar(stats, std::string(name) + " Bar", kTopLeft,
                             at + Vec2{kStatCaption.x, -(kStatCaption.y - kStatBar.y) / 2}, kStatBar);
  }

  manager.buyCarButton = &PriceButton(panel, "Buy Button", "menu.buyForCoins", [m] {
    if (m) m->BuyCar();
  });
  manager.buyCarButtonDiamond = &PriceButton(panel, "Buy Diamond Button", "menu.buyForDiamonds", [m] {
    if (m) m->BuyCarWithDiamond();
  });
  // Select and Modify side by side, where a car not owned shows one of its buy buttons instead.
  constexpr Grid ownedCar = CentredRow(kBottom, {0, 40}, kCarButton, 20, 2);
  manager.selectCarButton = &Style(Localize(Button(panel, "Select Button", ownedCar.anchor, ownedCar.At(0), "", [m] {
    if (m) m->SelectCar();
  }, ownedCar.cell), "menu.select"), ButtonStyle::Primary).gameObject();
  Handle<GameObject> screen = &menu.screen;
  manager.modCarPanel = &WithIcon(Localize(Button(panel, "Modify Button", ownedCar.anchor, ownedCar.At(1), "", [m, screen] {
    if (!m || !screen) return;
    if (engine::Transform* garage = screen->transform().Find(kGaragePanelName)) m->OpenMenu(&garage->gameObject());
  }, ownedCar.cell), "menu.modify"), engine::icons::kGarage).gameObject();
  WithIcon(Style(Localize(OpenPanelButton(panel, "Play Button", kBottomRight, {-30, 30}, "", menu,
                                          &KZ_MainMenuManager::sceneSelectMenu, {300, 110}),
                          "menu.play"),
                 ButtonStyle::Primary),
           engine::icons::kPlay);
}

void BuildTrackSelectPanel(MenuParts& menu) {
  GameObject& panel = ScreenPanel(menu, "Track Select Panel", false, Backing::Covering);
  menu.manager.sceneSelectMenu = &panel;
  // Down from under the top bar: the title, the mode's row, the track cards and free roam; Back and the
  // rivals along the bottom.
  Stack down = Stack::Column(kTop, {0, -(kTopBarBottom + 20)}, 16);
  constexpr Vec2 kTitle{900, 70}, kToggle{60, 60}, kModeCaption{320, 60};
  Localize(Label(panel, "Tracks Title", down.anchor(), down.Next(kTitle), kTitle, "", kHeadingSize),
           "menu.chooseTrack");

  constexpr float kModeRow = kToggle.x + 20 + kModeCaption.x;
  Stack modeRow = Stack::Row(kTop, {(kToggle.x - kModeRow) / 2, down.Next({kModeRow, kToggle.y}).y}, 20);
  GameObject& mode = Part(panel, "Mode Toggle", modeRow.anchor(), modeRow.Next(kToggle), kToggle);
  auto& toggle = TouchableControl<engine::Toggle>(mode);  // the toggle draws itself
  Handle<KZ_UI_ToggleMode> toggleMode = &mode.AddComponent<KZ_UI_ToggleMode>();
  toggle.onValueChanged.Subscribe([toggleMode](bool) {
    if (toggleMode) toggleMode->SelectMode();
  });
  Localize(Label(panel, "Mode Caption", modeRow.anchor(), modeRow.Next(kModeCaption), kModeCaption, "", kBodySize,
                 TextAlignment::MiddleLeft),
           "menu.raceOnline");

  // Every racing track, side by side round the middle.
  const std::vector<TrackEntry>& tracks = Tracks();
  const int count = static_cast<int>(tracks.size());
  const Grid cards = CentredRow(kTop, {0, down.Next(kTrackCard).y}, kTrackCard, kTrackCardGap, count);
  for (int n = 0; n < count; ++n) AddTrackCard(panel, tracks[static_cast<size_t>(n)], cards, n, menu);
  AddFreeRoamCard(panel, down.anchor(), down.Next(kFreeRoamCard), menu);

  Stack bottom = Stack::Row(kBottom, {0, 60}, 40);
  engine::BackWith(panel, BackButton(OpenPanelButton(panel, "Tracks Back Button", bottom.anchor(),
                                                     bottom.Next(kButtonSize), "", menu,
                                                     &KZ_MainMenuManager::carSelectMenu)));
  AddRivalsRow(panel, bottom.anchor(), bottom.Next(kRivalsRow));
}

void BuildOnlinePanel(MenuParts& menu) {
  GameObject& panel = ScreenPanel(menu, "Online Panel", false, Backing::Covering);
  menu.manager.onlineMenu = &panel;
  Localize(Label(panel, "Online Title", kTop, {0, -200}, {900, 80}, "", kHeadingSize), "menu.raceOnline");
  Localize(Label(panel, "Online Text", kCentre, {0, 80}, {1100, 140}, "", kBodySize), "menu.onlineText");
  engine::Button& lobby =
      Style(Button(panel, "Lobby Button", kCentre, {0, -80}, "", nullptr, kWideButton), ButtonStyle::Primary);
  auto& fadeToLobby = lobby.gameObject().AddComponent<DemoScript>();
  fadeToLobby.scene = kLobbySceneName;
  lobby.onClick.Subscribe([to = Handle<DemoScript>(&fadeToLobby)] {
    if (DemoScript* demo = to.get()) demo->GoFade();
  });
  Localize(lobby, "menu.enterLobby");
  engine::BackWith(panel, BackButton(OpenPanelButton(panel, "Online Back Button", kBottom, {0, 60}, "", menu,
                                                     &KZ_MainMenuManager::sceneSelectMenu)));
}

void BuildCreditsPanel(MenuParts& menu) {
  GameObject& panel = ScreenPanel(menu, "Credits Panel", false, Backing::Covering);
  menu.manager.creditsMenu = &panel;
  Localize(Label(panel, "Credits Title", kTop, {0, -200}, {900, 80}, "", kHeadingSize), "menu.credits");
  Localize(Label(panel, "Credits Text", kCentre, {0, 40}, {1100, 300}, "", kBodySize), "menu.creditsText");
  Handle<myrateSys> rate = &panel.AddComponent<myrateSys>();
  Localize(Button(panel, "Rate Button", kBottom, {0, 160}, "", [rate] {
    if (rate) rate->Rate();
  }), "menu.rate");
  GameObject& block = OnlineOnlyCover(panel, "Rate Block", kBottom, {0, 160}, kButtonSize);
  if (CheckNetwork* check = menu.canvas.GetComponent<CheckNetwork>()) check->RateBlock = &block;
  engine::BackWith(panel, BackButton(OpenPanelButton(panel, "Credits Back Button", kBottom, {0, 60}, "", menu,
                                                     &KZ_MainMenuManager::carSelectMenu)));
}

void BuildOptionsPanel(MenuParts& menu) {
  GameObject& panel = ScreenPanel(menu, "Options Panel", false, Backing::Solid);
  menu.manager.optionsMenu = &panel;
  // Midway between the top bar (100 from the top) and the Back button (130 from the bottom).
  AddOptionsPanel(panel, {0, (kBackRowTop - kTopBarBottom) / 2});
  engine::BackWith(panel, BackButton(OpenPanelButton(panel, "Options Back Button", kBottom, {0, 60}, "", menu,
                                                     &KZ_MainMenuManager::carSelectMenu)));
}

void BuildLoadingPanel(MenuParts& menu) {
  GameObject& panel = ScreenPanel(menu, "Loading Panel", false, Backing::Covering);
  menu.manager.loadingMenu = &panel;
  Localize(Label(panel, "Loading Title", kCentre, {0, 80}, {900, 80}, "", kHeadingSize), "menu.loading");
  menu.manager.loadingBar = &ValueBar(panel, "Loading Bar", kCentre, {0, -20}, {900, 40});
}

void BuildGaragePanel(MenuParts& menu) { BuildGarage(menu, ScreenPanel(menu, kGaragePanelName, false, Backing::None)); }

void BuildPopups(MenuParts& menu) {
  GameObject& layer = Cover(menu.screen, "Popups");
  auto& popups = layer.AddComponent<KZ_InfoDisplayer>();
  struct Kind {
    const char* name;
    const char* titleKey;
    Handle<GameObject> KZ_InfoDisplayer::*popup;
    Handle<Text> KZ_InfoDisplayer::*description;
  };
  for (const Kind& kind : {Kind{"Not Enough Money", "menu.notEnoughMoney", &KZ_InfoDisplayer::notEnoughMoney,
                                &KZ_InfoDisplayer::notEnoughMoneyDescText},
                           Kind{"Reward", "menu.reward", &KZ_InfoDisplayer::reward, &KZ_InfoDisplayer::rewardDescText},
                           Kind{"Info", "menu.info", &KZ_InfoDisplayer::info, &KZ_InfoDisplayer::infoDescText}}) {
    const std::string name = kind.name;
    const Popup shown = AddPopup(layer, name + " Popup", name + " Box", {700, 300});
    GameObject& popup = shown.shade;
    Style(Localize(Label(shown.box, name + " Title", kTop, {0, -20}, {660, 70}, "", kLargeSize), kind.titleKey),
          kAccentColor);
    popups.*kind.description = &Label(shown.box, name + " Description", kCentre, {0, 0}, {660, 70}, "", kLargeSize);
    Handle<GameObject> self = &popup;
    engine::BackWith(popup, Style(Localize(Button(shown.box, name + " Close Button", kBottom, {0, 24}, "", [self] {
      if (self) self->SetActive(false);
    }, {200, 64}), "menu.ok"), ButtonStyle::Primary));
    popup.GetComponent<engine::UiPanel>()->modal = true;
    popup.SetActive(false);
    popups.*kind.popup = &popup;
  }
}

}  // namespace content
