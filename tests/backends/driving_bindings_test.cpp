// The driving bindings are the car's own: every key and pad control of each binding moves the
// input of the car that the binding names, and nothing else; and the options' controls screen
// lists every one of them, in the string tables' words.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "backends/driving_bindings.hpp"
#include "content/content.hpp"
#include "content/controls_panel.hpp"
#include "game/scene_indices.hpp"
#include "platform/engine/engine.hpp"
#include "platform/localization/localization.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

using engine::KeyCode;
namespace names = engine::input_names;

constexpr float kFrame = 1.0f / 60;

// What a binding drives, as a signed amount of the car's inputs (its positive side positive).
float Driven(const std::string& binding, const vehicle::DriverInputs& in) {
  // A binding name without an entry here reads as 0, so a new binding fails the test below until
  // its input is added to this table.
  const std::map<std::string, std::function<float()>, std::less<>> reads{
      {std::string(names::kThrottle), [&] { return in.throttle; }},
      {std::string(names::kBrake), [&] { return in.brake; }},
      {std::string(names::kSteer), [&] { return in.steer; }},
      {std::string(names::kHandbrake), [&] { return in.handbrake; }},
      {std::string(names::kNitro), [&] { return in.nitro ? 1.0f : 0.0f; }},
  };
  const auto it = reads.find(binding);
  return it == reads.end() ? 0 : it->second();
}

// How much of the car's inputs is off rest in all.
float Moved(const vehicle::DriverInputs& in) {
  // Steering is signed, so its size is taken: full left counts as 1, not -1. When the named input
  // stands at 1 or -1 and this total is 1, no other input can have moved.
  return in.throttle + in.brake + std::abs(in.steer) + in.handbrake + (in.nitro ? 1.0f : 0.0f);
}

TEST(DrivingBindings, EveryKeyAndPadControlDrivesWhatItsBindingNames) {
  engine::Engine e;
  engine::NullInputDevice& device = e.Get<engine::InputSystem>().nullDevice();
  // The step comes first so that the engine takes in the device's new state before the car's
  // inputs are read.
  const auto inputs = [&] {
    e.Step(kFrame);
    return e.Get<vehicle::VehicleInputs>().GetInputs();
  };
  // With an empty table the loop below would check nothing and still pass.
  ASSERT_FALSE(backends::DrivingBindings().empty());
  for (const engine::InputBinding& binding : backends::DrivingBindings()) {
    // Positive keys must drive the input to 1 and negative keys to -1, as with steering right and
    // left.
    for (const auto& [keys, sign] : {std::pair{&binding.positiveKeys, 1.0f}, std::pair{&binding.negativeKeys, -1.0f}})
      for (KeyCode key : *keys) {
        SCOPED_TRACE(binding.name + " " + std::string(engine::KeyName(key)));
        device.PressKey(key);
        const vehicle::DriverInputs in = inputs();
        EXPECT_FLOAT_EQ(Driven(binding.name, in), sign);
        EXPECT_FLOAT_EQ(Moved(in), 1) << "the key drives nothing else";
        // The key is let go and a frame stepped, so the next control starts from rest and the
        // total of 1 holds for it alone.
        device.ReleaseKey(key);
        inputs();
      }
    // Each binding gets a newly connected pad, taken away again afterwards. A binding with neither
    // a button nor an axis would leave its input at 0 and fail, so every binding needs a pad
    // control.
    const int pad = device.ConnectGamepad("Pad");
    SCOPED_TRACE(binding.name + " " + binding.gamepadButton + binding.gamepadAxis);
    if (!binding.gamepadButton.empty()) device.SetGamepadButton(pad, binding.gamepadButton, true);
    if (!binding.gamepadAxis.empty()) device.SetGamepadAxis(pad, binding.gamepadAxis, 1);
    const vehicle::DriverInputs in = inputs();
    EXPECT_FLOAT_EQ(Driven(binding.name, in), 1);
    EXPECT_FLOAT_EQ(Moved(in), 1);
    device.DisconnectGamepad(pad);
    inputs();
  }
}

TEST(DrivingBindings, AreAddedOnceAndLeaveTheGamesOwn) {
  engine::InputMap map;
  // The game has already put nitro on N. Adding the driving bindings must keep that one and fill
  // in only the names that are missing.
  map.Define({.name = std::string(names::kNitro), .positiveKeys = {KeyCode::N}});
  backends::AddDrivingBindings(map);
  backends::AddDrivingBindings(map);
  // Equal sizes show two things: the second call added nothing, and nitro was not entered again
  // beside the game's own.
  EXPECT_EQ(map.bindings().size(), backends::DrivingBindings().size());
  EXPECT_EQ(map.Find(names::kNitro)->positiveKeys, std::vector<KeyCode>{KeyCode::N});
  EXPECT_EQ(map.Find(names::kSteer)->negativeKeys, (std::vector<KeyCode>{KeyCode::A, KeyCode::LeftArrow}));
}

// A row of the controls screen: the table keys of its key and pad cells, the empty ones left out.
std::vector<std::string> RowWords(engine::GameObject& row, const char* const* cells, size_t count) {
  std::vector<std::string> words;
  for (size_t i = 0; i < count; ++i) {
    engine::Transform* cell = row.transform().Find(cells[i]);
    const auto* said = cell ? cell->gameObject().GetComponent<localization::LocalizedText>() : nullptr;
    const auto* text = cell ? cell->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!said || said->words().key.empty()) continue;
    // A text that still equals its key was not found in the string table, so it counts as having
    // no words.
    EXPECT_FALSE(text->text.empty() || text->text == said->words().key) << said->words().key << " has no words";
    words.push_back(said->words().key);
  }
  return words;
}

TEST(DrivingBindings, TheControlsScreenListsEveryOneInTheTablesWords) {
  engine::Engine e;
  content::Register(e);
  backends::AddDrivingBindings(e.Get<engine::InputSystem>().map());
  e.LoadScene(scenes::kMenu);
  e.RunFrames(3, kFrame);
  engine::GameObject* screen = nullptr;
  // The visitor is handed const objects, but the screen has to be switched on below, hence the
  // cast.
  e.VisitObjects(true, [&](const engine::GameObject& go) {
    if (go.name() == content::kControlsPanelName) screen = const_cast<engine::GameObject*>(&go);
    return screen == nullptr;
  });
  ASSERT_NE(screen, nullptr);
  // An object stays inactive under an inactive parent, so the options, two levels up, are switched
  // on before the screen itself.
  screen->transform().parent()->gameObject().transform().parent()->gameObject().SetActive(true);  // the options
  screen->SetActive(true);
  e.RunFrames(2, kFrame);

  std::vector<std::vector<std::string>> rows;
  constexpr const char* kCells[] = {"Key 1", "Key 2", "Pad"};
  for (engine::Transform* child : screen->transform().children())
    if (child->gameObject().name().ends_with(" Row")) rows.push_back(RowWords(child->gameObject(), kCells, 3));
  for (const engine::InputBinding& binding : backends::DrivingBindings())
    for (const std::vector<KeyCode>* keys : {&binding.positiveKeys, &binding.negativeKeys}) {
      if (keys->empty()) continue;
      std::vector<std::string> wanted;
      for (KeyCode key : *keys) wanted.push_back("key." + std::string(engine::KeyName(key)));
      wanted.push_back("pad." + binding.gamepadButton + binding.gamepadAxis);
      // The match is on the whole row in order: the keys as the binding lists them, then the pad
      // control. An extra, missing or swapped word fails it.
      EXPECT_NE(std::find(rows.begin(), rows.end(), wanted), rows.end()) << binding.name << ": " << wanted.front();
    }
}

}  // namespace
