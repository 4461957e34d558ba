/*
 * Builds the showroom scene that the garage and shop tests start from. The constructor hangs the
 * garage controller and the popup layer under one canvas, shows the Coupe and runs one frame, so a
 * test body begins with the scene already running. Objects made later through ItemControl join the
 * same canvas, and Show swaps the car by changing both which root is active and what the menu
 * points to.
 */
#include "garage_fixture.hpp"

namespace customization_test {

engine::GameObject& GarageTest::Child(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& child = e.CreateObject(name);
  child.transform().SetParent(&parent.transform(), false);
  return child;
}

GarageTest::GarageTest() {
  canvas.AddComponent<engine::Canvas>();
  menu = &canvas.AddComponent<KZ_MainMenuManager>();
  menu->setEnabled(false);  // the showroom is this fixture's, not the menu's own

  engine::GameObject& controller = Child(canvas, "Garage Controller");
  // Kept inactive until the panels, buttons and labels below are assigned, so the component is
  // first enabled with its fields filled.
  controller.SetActive(false);
  garage = &controller.AddComponent<KZ_ModHandler>();
  for (auto panel : {&KZ_ModHandler::colorClass, &KZ_ModHandler::wheelClass, &KZ_ModHandler::modificationClass,
                     &KZ_ModHandler::upgradesClass, &KZ_ModHandler::decalsClass, &KZ_ModHandler::neonsClass,
                     &KZ_ModHandler::spoilerClass, &KZ_ModHandler::sirenClass, &KZ_ModHandler::bumperClass})
    garage->*panel = &Child(controller, "Panel");
  for (auto button : {&KZ_ModHandler::bodyPaintButton, &KZ_ModHandler::rimButton,
                      &KZ_ModHandler::customizationButton, &KZ_ModHandler::upgradeButton,
                      &KZ_ModHandler::decalsButton, &KZ_ModHandler::neonsButton, &KZ_ModHandler::spoilersButton,
                      &KZ_ModHandler::sirensButton, &KZ_ModHandler::bumpersButton}) {
    engine::GameObject& go = Child(controller, "Button");
    go.AddComponent<engine::Image>().color = {0.2f, 0.3f, 0.4f, 1};
    garage->*button = &go.AddComponent<engine::Button>();
  }
  for (auto label : {&KZ_ModHandler::speedUpgradeLevel, &KZ_ModHandler::handlingUpgradeLevel,
                     &KZ_ModHandler::brakeUpgradeLevel})
    garage->*label = &Child(controller, "Level").AddComponent<engine::Text>("-");
  controller.SetActive(true);

  engine::GameObject& layer = Child(canvas, "Popups");
  popups = &layer.AddComponent<KZ_InfoDisplayer>();
  engine::GameObject& popup = Child(layer, "Not Enough Money");
  popups->notEnoughMoney = &popup;
  popups->notEnoughMoneyDescText = &Child(popup, "Description").AddComponent<engine::Text>();
  // Hidden from the start, so PopupShown is false until something opens the popup.
  popup.SetActive(false);

  Show(coupe);
  Frame();
}

void GarageTest::Show(const DressedCar& shown) {
  // Each car found is switched off first, the requested one included, so showing a car that is
  // already active disables and enables it again.
  for (KZ_ModApplier* applier : e.FindAll<KZ_ModApplier>()) applier->gameObject().SetActive(false);
  shown.root->SetActive(true);
  menu->currentCar = shown.root->GetComponent<KZ_PlayerManager>();
}

engine::GameObject& GarageTest::ItemControl(const std::string& name) {
  engine::GameObject& control = Child(canvas, name);
  control.AddComponent<engine::Image>();
  control.AddComponent<engine::Button>();
  engine::GameObject& tag = Child(control, "Price Tag");
  tag.AddComponent<engine::Image>();
  // This must stay the first text under the control, because the price label is looked up as the
  // first Text among its children.
  Child(tag, "Price").AddComponent<engine::Text>();
  return control;
}

}  // namespace customization_test
