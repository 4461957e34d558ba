#include "content/menu/garage.hpp"

#include <iterator>
#include <string>

#include "content/menu/garage_shop.hpp"
#include "content/ui_parts.hpp"
#include "game/customization/KZ_ModHandler.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vec2;

constexpr float kBelowTopBar = -120;
// The class buttons, one under another down the left.
constexpr Grid kClassButtons{kTopLeft, {0, 0}, {250, 72}, {0, 10}, 1};

// One row of the table below. The member pointers name the KZ_ModHandler fields that receive the
// finished panel and button, so one loop can fill a different pair of fields for each class.
struct GarageClass {
  const char* name;  // the button's "<name> Button" and the panel's "<name> Panel"
  const char* caption;  // string-table key
  Handle<GameObject> KZ_ModHandler::*panel;
  Handle<engine::Button> KZ_ModHandler::*button;
  void (*build)(GameObject& panel, KZ_ModHandler& garage);
};

// In the order the buttons stand.
const GarageClass kClasses[] = {
    {"Paint", "garage.paint", &KZ_ModHandler::colorClass, &KZ_ModHandler::bodyPaintButton, &BuildPaintPanel},
    {"Wheels", "garage.wheels", &KZ_ModHandler::wheelClass, &KZ_ModHandler::rimButton,
     [](GameObject& p, KZ_ModHandler&) { BuildWheelsPanel(p); }},
    {"Customization", "garage.camera", &KZ_ModHandler::modificationClass, &KZ_ModHandler::customizationButton,
     &BuildCustomizationPanel},
    {"Upgrades", "garage.upgrades", &KZ_ModHandler::upgradesClass, &KZ_ModHandler::upgradeButton, &BuildUpgradesPanel},
    {"Decals", "garage.decals", &KZ_ModHandler::decalsClass, &KZ_ModHandler::decalsButton, &BuildDecalsPanel},
    {"Neons", "garage.neons", &KZ_ModHandler::neonsClass, &KZ_ModHandler::neonsButton,
     [](GameObject& p, KZ_ModHandler&) { BuildNeonsPanel(p); }},
    {"Spoilers", "garage.spoilers", &KZ_ModHandler::spoilerClass, &KZ_ModHandler::spoilersButton,
     [](GameObject& p, KZ_ModHandler&) { BuildSpoilersPanel(p); }},
    {"Sirens", "garage.sirens", &KZ_ModHandler::sirenClass, &KZ_ModHandler::sirensButton,
     [](GameObject& p, KZ_ModHandler&) { BuildSirensPanel(p); }},
    {"Bumpers", "garage.bumpers", &KZ_ModHandler::bumperClass, &KZ_ModHandler::bumpersButton,
     [](GameObject& p, KZ_ModHandler&) { BuildBumpersPanel(p); }},
};

}  // namespace

void BuildGarage(MenuParts& menu, GameObject& panel) {
  // The controller lives beside the garage's panel, not in it, so the showroom finds it while the
  // garage is closed. It is set up inactive, so it takes the paint button's idle colour once the
  // buttons exist.
  GameObject& controller = Part(menu.screen, "Garage Controller", kCentre, {0, 0}, {0, 0});
  controller.SetActive(false);
  KZ_ModHandler& garage = controller.AddComponent<KZ_ModHandler>();
  Handle<KZ_ModHandler> g = &garage;

  constexpr int kCount = static_cast<int>(std::size(kClasses));
  GameObject& buttons = Part(panel, "Class Buttons", kTopLeft, {30, kBelowTopBar},
                             {kClassButtons.cell.x, -kClassButtons.At(kCount).y});
  int n = 0;
  for (const GarageClass& kind : kClasses) {
    GameObject& classPanel = Panel(panel, std::string(kind.name) + " Panel", kTopRight, {-30, kBelowTopBar},
                                   kClassPanelSize);
    kind.build(classPanel, garage);
    // Back from a class closes it, as choosing none would.
    classPanel.AddComponent<engine::UiPanel>().back = [g] {
      if (!g) return;
      g->ChooseClass(nullptr);
      g->CheckButtonColors(nullptr);
    };
    classPanel.SetActive(false);
    garage.*kind.panel = &classPanel;

    Handle<GameObject> shows = &classPanel;
    engine::Button& button =
        Localize(Button(buttons, std::string(kind.name) + " Button", kClassButtons.anchor, kClassButtons.At(n++), "",
                        nullptr, kClassButtons.cell),
                 kind.caption);
    // The chosen class's face turns a bright green: the light caption keeps a shadow to read on it.
    button.GetComponentInChildren<engine::Text>(true)->shadow = kTextShadow;
    Handle<engine::Button> self = &button;
    button.onClick.Subscribe([g, shows, self] {
      if (!g) return;
      g->ChooseClass(shows.get());
      g->CheckButtonColors(self.get());
    });
    garage.*kind.button = &button;
  }

  Handle<KZ_MainMenuManager> m = &menu.manager;
  Handle<GameObject> screen = &menu.screen;
  engine::BackWith(panel, BackButton(Button(panel, "Garage Back Button", kBottomLeft, {30, 30}, "",
                                            [m, screen] {
                                              if (screen) CloseGarage(*screen);
                                              if (m) m->OpenMenu(m->carSelectMenu.get());
                                            },
                                            {250, 80})));
  controller.SetActive(true);
}

void CloseGarage(GameObject& screen) {
  engine::Transform* panel = screen.transform().Find(kGaragePanelName);
  if (!panel || !panel->gameObject().activeSelf()) return;
  if (KZ_ModHandler* garage = KZ_ModHandler::Instance()) garage->ChooseClass(nullptr);
  panel->gameObject().SetActive(false);
}

}  // namespace content
