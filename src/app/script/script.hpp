#pragma once
// A play-test script as the parser hands it to the runner: one command per line of the file, each
// with its line number and text so that a failure can say where it happened.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/input/key_code.hpp"
#include "platform/vehicle/driver_inputs.hpp"

namespace app::script {

enum class Compare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// A number, an on/off value or a text, as written in the script or read from the game.
using Value = std::variant<double, bool, std::string>;

// The kinds a stored value has; Bool is the game's stored bool (an int, 1 for true).
enum class StoredType { Int, Float, String, Bool };

struct Load {
  int buildIndex = 0;
};
struct WaitSeconds {
  double seconds = 0;
};
struct WaitFrames {
  int64_t frames = 0;
};
// A control is named by its path from the scene root ("Race HUD/Safe Area/Gameplay Panel/Pause Button") or by
// a name only one object of the active scene has; an index picks one of several objects of a name
// ("Network Player Score[2]").
struct Click {
  std::string target;
};
struct SetToggle {
  std::string target;
  bool on = false;
};
struct Slide {
  std::string target;
  float value = 0;
};
struct TypeText {
  std::string target;
  std::string text;
};
// Picks the drop-down's entry that shows `entry`.
struct Choose {
  std::string target;
  std::string entry;
};
struct Press {
  std::string button;
};
// Taps one key by its name (engine::KeyName), for a frame: how a player works the menus with keys.
struct TapKey {
  engine::KeyCode key = engine::KeyCode::None;
};
// Holds an input button (its first key) down for a while: an axis's positive key, or with
// `negative` its first negative key.
struct Hold {
  std::string button;
  bool negative = false;
  double seconds = 0;
};
struct Drive {
  vehicle::DriverInputs inputs;
  double seconds = 0;
};
struct SetAutopilot {
  bool on = false;
};
struct SetStored {
  StoredType type = StoredType::Int;
  std::string key;
  Value value;
};
struct ExpectStored {
  StoredType type = StoredType::Int;
  std::string key;
  Compare op = Compare::Equal;
  Value wanted;
};
struct ExpectField {
  std::string field;  // "Component.field", one of the exposed fields
  // The object whose car the field is read on ("Coupe[2]"); the local car's when empty.
  std::string of;
  Compare op = Compare::Equal;
  Value wanted;
};
struct ExpectText {
  std::string target;
  Compare op = Compare::Equal;
  std::string wanted;
};
struct ExpectActive {
  std::string target;
  bool active = true;
};
// The control that keys and pads act on (the interface's focus) is the object's.
struct ExpectFocus {
  std::string target;
};
// A drop-down's entries, all of them in their order.
struct ExpectEntries {
  std::string target;
  Compare op = Compare::Equal;
  std::vector<std::string> wanted;
};
// An expectation checked every frame until it holds; failing once the time is up.
using Expectation = std::variant<ExpectStored, ExpectField, ExpectText, ExpectActive, ExpectFocus, ExpectEntries>;
struct WaitUntil {
  double seconds = 0;
  Expectation expectation;
};
struct Screenshot {
  std::string path;
};
struct Dump {
  std::optional<std::string> path;  // stdout when absent
};
struct Quit {};

using Action = std::variant<Load, WaitSeconds, WaitFrames, WaitUntil, Click, SetToggle, Slide, TypeText, Choose,
                            Press, TapKey, Hold, Drive, SetAutopilot, SetStored, ExpectStored, ExpectField, ExpectText,
                            ExpectActive, ExpectFocus, ExpectEntries, Screenshot, Dump, Quit>;

struct Command {
  int line = 0;
  std::string text;  // the line as written, without its comment
  Action action;
};

struct Script {
  std::string file;
  std::vector<Command> commands;
};

}  // namespace app::script
