#pragma once
// A small car carrying all eight modification managers, built the way a car template is: its root
// (named as a catalogue car) with a standard car, the scorer and the applier; below it the managers
// with their parts. The engine has the game's assets, so the wheel catalogue loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/customization/KZ_ModApplier.hpp"
#include "platform/engine/engine.hpp"

namespace customization_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSpoilers = 3, kNeons = 6, kSirens = 2, kBumpers = 3, kDesigns = 6;
// The slots' object names, in slot order.
inline constexpr const char* kSlotNames[] = {"FrontDecal", "BackDecal", "LeftDecal", "RightDecal"};

// All four components within 1e-5.
inline void ExpectColor(engine::Color actual, engine::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// The parts of one built car, for tests to look at.
struct DressedCar {
  engine::GameObject* root = nullptr;
  KZ_ModApplier* applier = nullptr;
  engine::MeshRenderer* body = nullptr;       // painted by Paint_1, material 0
  engine::MeshRenderer* spoilerBody = nullptr;  // spoiler 0, painted (material 0)
  engine::MeshRenderer* bumperBody = nullptr;   // bumper 0, painted (material 0)
  vehicle::VehicleController* car = nullptr;

  engine::GameObject& Part(const char* manager, int position) const;
  // Which parts below the manager are shown, e.g. "010" (position order).
  std::string Shown(const char* manager) const;
  engine::MeshRenderer& SlotRenderer(int slot) const;
};

// Builds the car's parts on `root` (a template's root or an inactive object).
DressedCar Dress(engine::GameObject& root, const std::vector<std::shared_ptr<engine::Material>>& designs,
                 const std::shared_ptr<engine::Material>& nullMaterial);

class DressedCarTest : public ::testing::Test {
 protected:
  DressedCarTest();

  // Builds a car named `name`, inactive until `activate`.
  DressedCar Build(const std::string& name = "Coupe", bool activate = true);
  engine::Preferences& prefs() { return e.preferences(); }

  engine::Engine e;
  std::shared_ptr<engine::Material> nullMaterial;
  std::vector<std::shared_ptr<engine::Material>> designs;
};

}  // namespace customization_test
