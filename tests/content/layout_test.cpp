// Every screen of the game holds at every window size and in every language. Each scene is built
// headless and each of its screens shown the way the game shows it; then, for every language and
// every size (800x600 to 3840x2160, full screen on a 16:10 monitor and on a screen whose corners
// cut into it), what is drawn is checked:
//   - no two labels' words overlap where they are drawn;
//   - no two controls overlap, nor a label or a panel and a control, unless one lies inside the
//     other or covers it exactly (a lock over the button it locks); what a backing over the screen
//     hides (a popup's shade, a panel's backdrop) is out of play, as is what an opaque panel covers;
//   - every part drawn lies inside the screen's safe area;
//   - every label's words fit its rect, wrapped at spaces or shrunk, never broken inside a word,
//     measured in the interface's own typeface as the window draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backends/ui/interface_font.hpp"
#include "content/build_list.hpp"
#include "content/content.hpp"
#include "content/controls_panel.hpp"
#include "content/menu/garage.hpp"
#include "content/menu/main_menu.hpp"
#include "content/options_panel.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "content/ui_parts.hpp"
#include "game/customization/KZ_ModHandler.hpp"
#include "game/hud/KZ_InfoDisplayer.hpp"
#include "game/hud/KZ_PlayerNameTag.hpp"
#include "game/hud/KZ_UICanvasManager.hpp"
#include "game/hud/crash_popup.hpp"
#include "game/hud/free_roam_hud.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "game/multiplayer/KZ_NetLobbyManager.hpp"
#include "game/multiplayer/free_roam_texts.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/profile/shortfall_popup.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/scene_indices.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui/text_fit.hpp"
#include "platform/localization/localization.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

using engine::GameObject;
using engine::Rect;

constexpr float kFrame = 1.0f / 60;
constexpr float kSlack = 0.5f;  // pixels: rounding, not layout

struct ScreenSize {
  const char* name;
  int width, height;
  bool fullScreen;
  Rect safeArea;  // empty: the whole screen
};

const ScreenSize kSizes[] = {
    {"800x600", 800, 600, false, {}},
    {"1280x720", 1280, 720, false, {}},
    {"1920x1080", 1920, 1080, false, {}},
    {"3840x2160", 3840, 2160, false, {}},
    {"full screen 1920x1200", 1920, 1200, true, {}},
    {"full screen 1920x1080 with its corners cut", 1920, 1080, true, {64, 24, 1792, 1056}},
};

// One way the game shows a scene: what it does to get there from the scene as built.
struct Screen {
  const char* name;
  std::function<void(engine::Engine&)> show;
};

std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (const engine::Transform* up = go.transform().parent(); up; up = up->parent())
    path = up->gameObject().name() + "/" + path;
  return path;
}

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
  return out.str();
}

bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > kSlack &&
         std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > kSlack;
}

bool Inside(const Rect& part, const Rect& area) {
  return part.x >= area.x - kSlack && part.y >= area.y - kSlack && part.xMax() <= area.xMax() + kSlack &&
         part.yMax() <= area.yMax() + kSlack;
}

bool Same(const Rect& a, const Rect& b) {
  return std::abs(a.x - b.x) <= kSlack && std::abs(a.y - b.y) <= kSlack && std::abs(a.width - b.width) <= kSlack &&
         std::abs(a.height - b.height) <= kSlack;
}

bool IsBelow(const GameObject& part, const GameObject& above) {
  for (const engine::Transform* up = part.transform().parent(); up; up = up->parent())
    if (&up->gameObject() == &above) return true;
  return false;
}

// A backing stretched over its parent across the whole width of the screen: a panel's backdrop (below
// the menu's top banner, when it shows), a popup's shade.
bool IsBackdrop(const GameObject& go, const Rect& rect, const Rect& safe) {
  const auto* layout = go.GetComponent<engine::RectTransform>();
  return layout && layout->anchorMin == engine::Vec2{0, 0} && layout->anchorMax == engine::Vec2{1, 1} &&
         rect.x <= safe.x + kSlack && rect.xMax() >= safe.xMax() - kSlack;
}

template <class T>
const T* Enabled(const GameObject& object) {
  const T* part = object.GetComponent<T>();
  return part && part->isActiveAndEnabled() ? part : nullptr;
}

struct Drawn {
  const GameObject* object;
  Rect rect;  // screen pixels
};

// Where the fitted lines of `label` stand in its screen rect, as the painter aligns them; `scale` is
// screen pixels per canvas unit.
Rect WordsRect(const engine::Text& label, const engine::FittedText& fitted, const Rect& rect, float scale,
               const engine::TextMetrics& metrics) {
  // Empty lines take their room but show nothing: the block's words run from its first line with
  // any to its last.
  float width = 0;
  size_t first = fitted.lines.size(), last = 0;
  for (size_t n = 0; n < fitted.lines.size(); ++n) {
    if (fitted.lines[n].empty()) continue;
    width = std::max(width, metrics.Width(fitted.lines[n], fitted.pixels));
    first = std::min(first, n);
    last = n;
  }
  width *= scale;
  const float line = fitted.pixels * scale;
  const float height = line * static_cast<float>(fitted.lines.size());
  const auto kind = static_cast<int>(label.alignment);
  const int column = kind % 3, row = kind / 3;  // left, centre, right; upper, middle, lower
  const float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - width) / 2 : rect.xMax() - width;
  const float top = row == 0 ? rect.yMax() : row == 1 ? rect.y + (rect.height + height) / 2 : rect.y + height;
  if (first > last) return {x, top, 0, 0};
  return {x, top - line * static_cast<float>(last + 1), width, line * static_cast<float>(last + 1 - first)};
}

// What is wrong with the screen as it is drawn now.
std::vector<std::string> LayoutFaults(engine::Engine& e, const engine::TextMetrics& metrics) {
  std::vector<std::string> faults;
  std::vector<Drawn> controls, labels, panels;
  std::vector<Drawn> words;  // where labels' words are drawn
  const Rect safe = e.Get<engine::DisplaySystem>().screen().safeArea();
  for (const engine::Canvas* canvas : e.Get<engine::UiSystem>().CanvasesInDrawOrder()) {
    canvas->VisitElements([&](GameObject& go) {
      // A name tag follows its car across the world, not the layout.
      if (engine::EffectiveAlpha(go) <= 0 || go.GetComponentInParent<KZ_PlayerNameTag>()) return;
      const Rect rect = engine::ScreenRect(go);
      const auto* control = Enabled<engine::Selectable>(go);
      const auto* label = Enabled<engine::Text>(go);
      const auto* image = Enabled<engine::Image>(go);
      const bool said = label && !label->text.empty();
      const bool seen = image && image->color.a > 0;
      const bool drawn = control || said || seen || Enabled<engine::LineArt>(go);
      if (drawn && !Inside(rect, safe))
        faults.push_back(PathOf(go) + " leaves the screen: " + Describe(rect) + " beyond " + Describe(safe));
      if (seen && image->raycastTarget && !control && IsBackdrop(go, rect, safe)) {
        // A backing over the screen: what was drawn before it is behind it.
        controls.clear();
        labels.clear();
        panels.clear();
        words.clear();
        return;
      }
      // Words a control covers whole are hidden under it (an item's buy button), and so is all an opaque
      // panel covers whole (a lock's cover, the options' keys and pad screen).
      const auto hidden = [&](const Drawn& d) { return Inside(d.rect, rect) && !IsBelow(*d.object, go); };
      if (control || (image && image->color.a >= 1)) std::erase_if(words, hidden);
      if (image && image->color.a >= 1 && !control)
        for (std::vector<Drawn>* under : {&controls, &labels, &panels}) std::erase_if(*under, hidden);
      if (control) controls.push_back({&go, rect});
      if (label) labels.push_back({&go, rect});
      if (seen && !control) panels.push_back({&go, rect});
      if (said) {
        const Rect box = engine::CanvasSpaceRect(go);
        const engine::FittedText fitted =
            engine::FitText(label->text, {box.width, box.height}, static_cast<float>(label->fontSize), metrics);
        if (!fitted.fits)
          faults.push_back(PathOf(go) + ": \"" + label->text + "\" does not fit its " + Describe(box) + " at size " +
                           std::to_string(label->fontSize) + ", even shrunk");
        words.push_back({&go, WordsRect(*label, fitted, rect, rect.width / box.width, metrics)});
      }
    });
  }
  for (size_t i = 0; i < words.size(); ++i)
    for (size_t j = i + 1; j < words.size(); ++j)
      if (Overlap(words[i].rect, words[j].rect))
        faults.push_back("the words of " + PathOf(*words[i].object) + " and " + PathOf(*words[j].object) +
                         " overlap: " + Describe(words[i].rect) + ", " + Describe(words[j].rect));
  const auto related = [](const Drawn& a, const Drawn& b) {
    return IsBelow(*a.object, *b.object) || IsBelow(*b.object, *a.object) || Same(a.rect, b.rect);
  };
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j)
      if (Overlap(controls[i].rect, controls[j].rect) && !related(controls[i], controls[j]))
        faults.push_back(PathOf(*controls[i].object) + " and " + PathOf(*controls[j].object) + " overlap: " +
                         Describe(controls[i].rect) + ", " + Describe(controls[j].rect));
  for (const auto& [kind, parts] : {std::pair{"label", &labels}, std::pair{"panel", &panels}})
    for (const Drawn& part : *parts)
      for (const Drawn& control : controls)
        if (Overlap(part.rect, control.rect) && !related(part, control))
          faults.push_back(std::string("the ") + kind + " " + PathOf(*part.object) + " and " + PathOf(*control.object) +
                           " overlap: " + Describe(part.rect) + ", " + Describe(control.rect));
  return faults;
}

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() { content::Register(e); }

  void SetScreen(const ScreenSize& size) {
    auto& window = dynamic_cast<engine::NullWindowDevice&>(e.Get<engine::DisplaySystem>().device());
    window.state().width = size.width;
    window.state().height = size.height;
    window.state().fullScreen = size.fullScreen;
    window.state().safeArea = size.safeArea;
    e.Get<engine::UiSystem>().screen() = {size.width, size.height};
    e.RunFrames(1, kFrame);  // the screen is read, the safe areas follow it
  }

  void Load(int buildIndex) {
    SetScreen(kSizes[2]);
    localization().SelectLocale(0);
    e.LoadScene(buildIndex);
    e.RunFor(1.0, kFrame);  // a race starts, the menu's showroom settles
  }

  // Shows each screen in turn and checks it in every language at every size.
  void CheckEvery(const std::vector<Screen>& screens) {
    localization::Localization& languages = localization();
    for (const Screen& screen : screens) {
      screen.show(e);
      e.RunFrames(2, kFrame);
      for (size_t locale = 0; locale < languages.availableLocales().size(); ++locale) {
        languages.SelectLocale(static_cast<int>(locale));
        for (const ScreenSize& size : kSizes) {
          SetScreen(size);
          for (const std::string& fault : LayoutFaults(e, font_.metrics()))
            ADD_FAILURE() << screen.name << ", " << languages.availableLocales()[locale].name << ", " << size.name
                          << ": " << fault;
        }
      }
      languages.SelectLocale(0);
    }
  }

  localization::Localization& localization() { return e.Get<localization::Localization>(); }

  engine::Engine e;
  backends::HeadlessInterfaceFont font_;
};

KZ_MainMenuManager& Menu() { return *KZ_MainMenuManager::Instance(); }
GameObject& MenuScreen() { return Menu().transform().Find(content::kSafeAreaName)->gameObject(); }

// The menu panel the manager holds in `panel`, opened as its buttons open it: the garage closes first.
void OpenMenuPanel(engine::Handle<GameObject> KZ_MainMenuManager::*panel) {
  content::CloseGarage(MenuScreen());
  Menu().OpenMenu((Menu().*panel).get());
}

Screen MenuPanel(const char* name, engine::Handle<GameObject> KZ_MainMenuManager::*panel) {
  return {name, [panel](engine::Engine&) { OpenMenuPanel(panel); }};
}

// The garage open on the class panel the controller holds in `panel`.
Screen GaragePanel(const char* name, engine::Handle<GameObject> KZ_ModHandler::*panel) {
  return {name, [panel](engine::Engine&) {
            engine::Transform* garage = MenuScreen().transform().Find(content::kGaragePanelName);
            ASSERT_NE(garage, nullptr);
            Menu().OpenMenu(&garage->gameObject());
            KZ_ModHandler* handler = KZ_ModHandler::Instance();
            ASSERT_NE(handler, nullptr);
            handler->ChooseClass((handler->*panel).get());
          }};
}

// The options' keys and pad screen, opened over the options below `screen` as its button opens it.
void OpenControls(GameObject& screen) {
  engine::Transform* options = screen.transform().Find(content::kOptionsName);
  for (engine::Transform* t : screen.transform().children())
    if (!options) options = t->Find(content::kOptionsName);
  ASSERT_NE(options, nullptr);
  options->Find(content::kControlsPanelName)->gameObject().SetActive(true);
}

Screen Popup(const char* name, InfoType type, localization::Words words) {
  return {name, [type, words](engine::Engine&) {
            OpenMenuPanel(&KZ_MainMenuManager::carSelectMenu);
            KZ_InfoDisplayer::Instance()->ShowInfo(words, type);
          }};
}

TEST_F(LayoutTest, EveryMenuScreen) {
  Load(scenes::kMenu);
  CheckEvery({
      MenuPanel("the showroom with an owned car", &KZ_MainMenuManager::carSelectMenu),
      {"the showroom with a car for sale", [](engine::Engine&) { Menu().SelectNext(); }},
      MenuPanel("the tracks", &KZ_MainMenuManager::sceneSelectMenu),
      MenuPanel("online", &KZ_MainMenuManager::onlineMenu),
      MenuPanel("the credits", &KZ_MainMenuManager::creditsMenu),
      MenuPanel("the options", &KZ_MainMenuManager::optionsMenu),
      {"the options with on-screen controls on, their kinds to choose", [](engine::Engine&) {
         vehicle::Settings().mobileControllerEnabled = true;  // read as the panel opens
         OpenMenuPanel(&KZ_MainMenuManager::carSelectMenu);
         OpenMenuPanel(&KZ_MainMenuManager::optionsMenu);
         vehicle::Settings().mobileControllerEnabled = false;
       }},
      {"the options' keys and pad", [](engine::Engine&) {
         OpenMenuPanel(&KZ_MainMenuManager::carSelectMenu);
         OpenMenuPanel(&KZ_MainMenuManager::optionsMenu);
         OpenControls(MenuScreen());
       }},
      MenuPanel("loading", &KZ_MainMenuManager::loadingMenu),
      GaragePanel("the garage's paint", &KZ_ModHandler::colorClass),
      GaragePanel("the garage's wheels", &KZ_ModHandler::wheelClass),
      GaragePanel("the garage's camera", &KZ_ModHandler::modificationClass),
      GaragePanel("the garage's upgrades", &KZ_ModHandler::upgradesClass),
      GaragePanel("the garage's decals", &KZ_ModHandler::decalsClass),
      GaragePanel("the garage's neons", &KZ_ModHandler::neonsClass),
      GaragePanel("the garage's spoilers", &KZ_ModHandler::spoilerClass),
      GaragePanel("the garage's sirens", &KZ_ModHandler::sirenClass),
      GaragePanel("the garage's bumpers", &KZ_ModHandler::bumperClass),
      {"a shortfall", [](engine::Engine&) {
         OpenMenuPanel(&KZ_MainMenuManager::carSelectMenu);
         ShowShortfall(123456);
       }},
      Popup("the information popup", InfoType::Info, {"shop.notSaved"}),
      Popup("the reward popup", InfoType::Rewarded, {"shop.notSaved"}),
  });
}

KZ_NetLobbyManager& Lobby() { return *KZ_NetLobbyManager::Instance(); }

Screen LobbyPanel(const char* name, engine::Handle<GameObject> KZ_NetLobbyManager::*panel) {
  return {name, [panel](engine::Engine&) { Lobby().OpenMenu((Lobby().*panel).get()); }};
}

TEST_F(LayoutTest, EveryLobbyScreen) {
  Load(scenes::kLobby);
  CheckEvery({
      LobbyPanel("connecting", &KZ_NetLobbyManager::connectingPanel),
      LobbyPanel("logging in", &KZ_NetLobbyManager::loginPanel),
      LobbyPanel("choosing a way to play", &KZ_NetLobbyManager::selectionPanel),
      LobbyPanel("a new room", &KZ_NetLobbyManager::createRoomPanel),
      LobbyPanel("creating the room", &KZ_NetLobbyManager::creatingRoomPanel),
      LobbyPanel("finding a room", &KZ_NetLobbyManager::joinRandomRoomPanel),
      LobbyPanel("joining", &KZ_NetLobbyManager::joiningPanel),
      LobbyPanel("the open rooms", &KZ_NetLobbyManager::roomListPanel),
      LobbyPanel("the room's players", &KZ_NetLobbyManager::playerListPanel),
      {"the kick question", [](engine::Engine&) { Lobby().KickPlayerPanel("Kim", 2); }},
  });
}

KZ_GameplayManager& Race() { return *KZ_GameplayManager::Instance(); }

// The race's pop-ups, shown together: the slide's total, a crash, the nitro gauge.
void ShowRacePopups(engine::Engine&) {
  KZ_UICanvasManager& hud = *KZ_UICanvasManager::Instance();
  for (GameObject* popup : {hud.totalPointsPanel.get(), hud.nitroPanel.get(),
                            hud.gameObject().GetComponent<CrashPopup>()->popup.get()})
    popup->SetActive(true);
}

TEST_F(LayoutTest, EveryRaceScreenOnEveryTrack) {
  vehicle::PreferenceHelper::SetBool(e.preferences(), keys::kMultiplayer, false);
  e.preferences().SetInt(keys::kRivals, 3);  // the live and final lists have rows
  for (const content::TrackEntry& track : content::Tracks()) {
    SCOPED_TRACE(track.layout.name);
    Load(track.buildIndex);
    ASSERT_NE(KZ_GameplayManager::Instance(), nullptr);
    CheckEvery({
        {"racing", [](engine::Engine&) {}},
        {"racing, every pop-up shown", ShowRacePopups},
        {"paused", [](engine::Engine&) { Race().Pause(); }},
        {"paused, the keys and pad", [](engine::Engine&) { OpenControls(*KZ_UICanvasManager::Instance()->optionsPanel); }},
        {"the race over", [](engine::Engine& game) {
           Race().Pause();  // back to the race
           Race().FinishRace();
           game.RunFor(8.0, kFrame);  // every line has slid in
         }},
    });
  }
}

TEST_F(LayoutTest, EveryFreeRoamScreen) {
  Load(scenes::kFreeRoam);
  CheckEvery({
      {"on foot", [](engine::Engine&) {}},
      {"every prompt and the on-screen controls", [](engine::Engine& game) {
         FreeRoamHud& hud = *game.FindFirst<FreeRoamHud>();
         for (GameObject* part : {hud.interactButton.get(), hud.speedReadout.get(), hud.walkerControls.get()})
           part->SetActive(true);
         localization::Show(hud.interactCaption.get(), {free_roam_texts::kGetOut});
         localization::Show(hud.messageText.get(), {free_roam_texts::kNoRoomToGetOut});
       }},
  });
}

}  // namespace
