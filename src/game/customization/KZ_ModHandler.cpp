/*
 * Each frame the handler takes the applier of the menu's current car, caches it, and derives from
 * its managers which buttons respond and which levels the labels show. The actions that modify a
 * car bypass that cache: they look up the first active applier at the moment of the call and pass
 * the request to its managers. Choosing a decal slot is the exception and goes to the cached
 * applier. If the applier or the manager needed is missing, such an action does nothing.
 */
#include "game/customization/KZ_ModHandler.hpp"

#include <initializer_list>
#include <string>

#include "game/customization/KZ_ModApplier.hpp"
#include "game/customization/shop_purchase.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "game/menu/KZ_ShowroomCamera.hpp"
#include "game/race/KZ_PlayerManager.hpp"

namespace {

engine::Image* ButtonImage(const engine::Handle<engine::Button>& button) {
  engine::Button* b = button.get();
  return b ? b->GetComponent<engine::Image>() : nullptr;
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool interactable) {
  if (engine::Button* b = button.get()) b->interactable = interactable;
}

void ShowLevel(const engine::Handle<engine::Text>& label, int32_t level) {
  if (engine::Text* text = label.get()) text->text = std::to_string(level);
}

// The camera is looked up again on every call, so nothing is cached across a change of main
// camera. Each failed lookup logs one error and returns null, which callers must test.
KZ_ShowroomCamera* ShowroomCamera() {
  engine::Camera* camera = engine::Camera::main();
  KZ_ShowroomCamera* showroom = camera ? camera->GetComponent<KZ_ShowroomCamera>() : nullptr;
  if (!showroom) engine::Log().Error("The garage finds no showroom camera on the scene's main camera");
  return showroom;
}

}  // namespace

KZ_ModApplier* ShownCarApplier() { return engine::Engine::Current().FindFirst<KZ_ModApplier>(); }

void KZ_ModHandler::OnCreated() {
  // The paint button's colour becomes the idle colour of all nine buttons. It has to be read
  // before CheckButtonColors first turns that button green, or green would be kept as idle.
  // Without an image the idle colour stays white.
  if (engine::Image* image = ButtonImage(bodyPaintButton)) orgButtonColor = image->color;
}

void KZ_ModHandler::OnFrame() {
  KZ_MainMenuManager* menu = KZ_MainMenuManager::Instance();
  // With no menu or no current car, the applier cached earlier stays in use.
  if (KZ_PlayerManager* car = menu ? menu->currentCar.get() : nullptr) currentApplier = car->ModApplier();
  KZ_ModApplier* applier = currentApplier.get();
  if (!applier) return;

  SetInteractable(upgradeButton, applier->upgradeManager() != nullptr);
  SetInteractable(decalsButton, applier->decalManager() != nullptr);
  SetInteractable(spoilersButton, applier->spoilerManager() != nullptr);
  SetInteractable(sirensButton, applier->sirenManager() != nullptr);
  SetInteractable(neonsButton, applier->neonManager() != nullptr);
  SetInteractable(rimButton, applier->wheelManager() != nullptr);
  SetInteractable(bodyPaintButton, applier->paintManager() != nullptr);
  SetInteractable(bumpersButton, applier->bumperManager() != nullptr);

  // A car without an upgrade manager leaves the three labels with the text they last had.
  KZ_VehicleUpgrade_UpgradeManager* upgrades = applier->upgradeManager();
  if (!upgrades) return;
  ShowLevel(speedUpgradeLevel, upgrades->engineLevel);
  ShowLevel(handlingUpgradeLevel, upgrades->handlingLevel);
  ShowLevel(brakeUpgradeLevel, upgrades->brakeLevel);
}

void KZ_ModHandler::ChooseClass(engine::GameObject* activeClass) {
  // Hiding comes first because the panel to show can be one of these nine; the reverse order would
  // hide it again.
  for (const auto* panel : {&colorClass, &wheelClass, &modificationClass, &upgradesClass, &decalsClass,
                            &neonsClass, &spoilerClass, &sirenClass, &bumperClass})
    if (engine::GameObject* go = panel->get()) go->SetActive(false);
  if (activeClass) activeClass->SetActive(true);
}

void KZ_ModHandler::CheckButtonColors(engine::Button* activeButton) {
  // The reset also covers the chosen button, so its green must be applied afterwards.
  for (const auto* button : {&bodyPaintButton, &rimButton, &customizationButton, &upgradeButton, &decalsButton,
                             &neonsButton, &spoilersButton, &sirensButton, &bumpersButton})
    if (engine::Image* image = ButtonImage(*button)) image->color = orgButtonColor;
  if (engine::Image* image = activeButton ? activeButton->GetComponent<engine::Image>() : nullptr)
    image->color = kChosenButtonColor;
}

void KZ_ModHandler::Paint(engine::Color color) {
  KZ_ModApplier* applier = ShownCarApplier();
  if (!applier) return;
  if (auto* paint = applier->paintManager()) paint->Paint(color);
  // The spoilers are handled separately from the body: a car without a paint manager can still
  // have its spoilers painted, provided paintSpoilers is set.
  if (auto* spoilers = applier->spoilerManager(); spoilers && spoilers->paintSpoilers) spoilers->Paint(color);
}

void KZ_ModHandler::ChangeWheels(int32_t wheelIndex) {
  KZ_ModApplier* applier = ShownCarApplier();
  if (auto* wheels = applier ? applier->wheelManager() : nullptr) wheels->UpdateWheel(wheelIndex);
}

void KZ_ModHandler::UpgradeSpeed() {
  KZ_ModApplier* applier = ShownCarApplier();
  if (auto* upgrades = applier ? applier->upgradeManager() : nullptr) upgrades->UpgradeEngine();
}

void KZ_ModHandler::UpgradeHandling() {
  KZ_ModApplier* applier = ShownCarApplier();
  if (auto* upgrades = applier ? applier->upgradeManager() : nullptr) upgrades->UpgradeHandling();
}

void KZ_ModHandler::UpgradeBrake() {
  KZ_ModApplier* applier = ShownCarApplier();
  if (auto* upgrades = applier ? applier->upgradeManager() : nullptr) upgrades->UpgradeBrake();
}

bool KZ_ModHandler::BuyProperty(int32_t price, std::string_view prefsKey) {
  engine::Preferences& prefs = engine::Prefs();
  // Testing the key before purchasing is what makes a repeated call for an owned item free.
  if (prefs.HasKey(prefsKey)) return true;
  // The key is written inside the purchase callback, so the grant and the charge stay one step.
  // The callback captures locals by reference and must therefore run before Purchase returns.
  shop::Purchase(price, [&] {
    prefs.SetInt(prefsKey, 1);
    return true;
  });
  // The answer comes from the stored key, not from the result of Purchase.
  return prefs.HasKey(prefsKey);
}

void KZ_ModHandler::ToggleAutoRotation(bool state) {
  if (KZ_ShowroomCamera* camera = ShowroomCamera()) camera->orbitingNow = state;
}

void KZ_ModHandler::SetHorizontal(float hor) {
  if (KZ_ShowroomCamera* camera = ShowroomCamera()) camera->orbitX = hor;
}

void KZ_ModHandler::SetVertical(float ver) {
  if (KZ_ShowroomCamera* camera = ShowroomCamera()) camera->orbitY = ver;
}

// The index is stored unchecked; the decal manager compares it with its slots only when a design
// is applied. Before OnFrame has cached an applier, the choice is dropped.
void KZ_ModHandler::SetDecalIndex(int32_t index) {
  KZ_ModApplier* applier = currentApplier.get();
  auto* decals = applier ? applier->decalManager() : nullptr;
  if (decals) decals->selectedIndex = index;
}
