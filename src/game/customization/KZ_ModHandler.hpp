#pragma once
// The garage of the main menu. It keeps the nine class panels (paint, wheels, customization,
// upgrades, decals, neons, spoilers, sirens, bumpers) and their buttons, greys out the buttons of
// the kinds of modification the shown car lacks, marks the chosen button green, shows the car's
// three upgrade levels, and offers what the garage's controls and shop items call: paint, wheels,
// upgrades, recording a purchase, the showroom camera and the decal slot to work on. It changes the
// car only through the car's modification applier and its managers.
//
// One lives in the menu scene; the showroom and the shop items find it through Instance().
#include <cstdint>
#include <string_view>

#include "platform/engine/engine.hpp"

class KZ_ModApplier;

class KZ_ModHandler : public engine::Component, public engine::SceneSingleton<KZ_ModHandler> {
 public:
  static constexpr engine::Color kChosenButtonColor{0, 1, 0, 1};

  engine::Handle<engine::GameObject> colorClass;
  engine::Handle<engine::GameObject> wheelClass;
  engine::Handle<engine::GameObject> modificationClass;
  engine::Handle<engine::GameObject> upgradesClass;
  engine::Handle<engine::GameObject> decalsClass;
  engine::Handle<engine::GameObject> neonsClass;
  engine::Handle<engine::GameObject> spoilerClass;
  engine::Handle<engine::GameObject> sirenClass;
  engine::Handle<engine::GameObject> bumperClass;
  engine::Handle<engine::Button> bodyPaintButton;
  engine::Handle<engine::Button> rimButton;
  engine::Handle<engine::Button> customizationButton;
  engine::Handle<engine::Button> upgradeButton;
  engine::Handle<engine::Button> decalsButton;
  engine::Handle<engine::Button> neonsButton;
  engine::Handle<engine::Button> spoilersButton;
  engine::Handle<engine::Button> sirensButton;
  engine::Handle<engine::Button> bumpersButton;
  engine::Handle<engine::Text> speedUpgradeLevel;  // optional, as are the other two labels
  engine::Handle<engine::Text> handlingUpgradeLevel;
  engine::Handle<engine::Text> brakeUpgradeLevel;

  void OnCreated() override;
  void OnFrame() override;

  // Hides the nine panels, then shows `activeClass` when one is given.
  void ChooseClass(engine::GameObject* activeClass);
  // The idle colour on the nine buttons, green on `activeButton`.
  void CheckButtonColors(engine::Button* activeButton);

  // What these act on is the shown car: the first modification applier among active objects.
  // Paints the body and, where the car's spoiler manager carries the paint, its spoilers.
  void Paint(engine::Color color);
  void ChangeWheels(int32_t wheelIndex);
  void UpgradeSpeed();
  void UpgradeHandling();
  void UpgradeBrake();

  // Stores the int32 1 under `prefsKey` and takes `price` coins, as one purchase: both or neither.
  // A key already stored takes no coins again, and a balance below the price takes nothing.
  // Returns whether the key is stored now.
  bool BuyProperty(int32_t price, std::string_view prefsKey);

  // The showroom camera of the scene's main camera.
  void ToggleAutoRotation(bool state);
  void SetHorizontal(float hor);
  void SetVertical(float ver);

  // The decal slot that the decal shop items act on.
  void SetDecalIndex(int32_t index);

  KZ_ModApplier* CurrentApplier() const { return currentApplier.get(); }

 private:
  engine::Handle<KZ_ModApplier> currentApplier;
  engine::Color orgButtonColor = engine::Color::White();
};

// The shown car's modification applier: the first one among active objects.
KZ_ModApplier* ShownCarApplier();
