#include "content/controls_panel.hpp"

#include <string>
#include <tuple>
#include <vector>

#include "content/ui_parts.hpp"
#include "platform/localization/localization.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Text;
using engine::TextAlignment;
using engine::Vec2;
namespace names = engine::input_names;

constexpr int kFontSize = 20;
constexpr float kRowHeight = 36;  // every row above the Back button in the options' height
constexpr Vec2 kCaption{290, kRowHeight}, kKey{210, kRowHeight}, kPad{250, kRowHeight};
constexpr size_t kKeysShown = 2;  // a side of a binding with more keys lists its first two
// Every row, headings included, one under another below the title.
constexpr Grid kRows{kTopLeft, {30, -84}, {1020, kRowHeight}, {0, 2}, 1};

// One action: the side of its binding that does it (an axis's negative keys steer left).
struct Action {
  const char* caption;
  std::string_view binding;
  bool negative = false;
};

constexpr Action kDriving[] = {
    {"controls.throttle", names::kThrottle},        {"controls.brake", names::kBrake},
    {"controls.steerLeft", names::kSteer, true},    {"controls.steerRight", names::kSteer},
    {"controls.handbrake", names::kHandbrake},      {"controls.nitro", names::kNitro},
};
constexpr Action kMenus[] = {
    {"controls.up", names::kMenuUp},     {"controls.down", names::kMenuDown},
    {"controls.left", names::kMenuLeft}, {"controls.right", names::kMenuRight},
    {"controls.press", names::kSubmit},  {"menu.back", names::kCancel},
};

// Fills each row from the input map when the screen opens: the map may gain bindings after the
// screen is built (a window's devices, a game's own).
class ControlsList final : public engine::Component {
 public:
  struct Row {
    Action action;
    std::vector<engine::Handle<Text>> keys;
    engine::Handle<Text> pad;
  };
  std::vector<Row> rows;

  void OnEnabled() override {
    const engine::InputMap& map = engine().Get<engine::InputSystem>().map();
    for (Row& row : rows) {
      const engine::InputBinding* binding = map.Find(row.action.binding);
      const std::vector<engine::KeyCode> none;
      const std::vector<engine::KeyCode>& keys =
          !binding ? none : row.action.negative ? binding->negativeKeys : binding->positiveKeys;
      for (size_t i = 0; i < row.keys.size(); ++i)
        ShowWord(row.keys[i], i < keys.size() ? "key." + std::string(engine::KeyName(keys[i])) : "");
      const std::string pad = !binding ? "" : !binding->gamepadButton.empty() ? binding->gamepadButton
                                                                                : binding->gamepadAxis;
      ShowWord(row.pad, pad.empty() ? "" : "pad." + pad);
    }
  }

 private:
  // The table's word for `key`; no key, an empty label.
  static void ShowWord(const engine::Handle<Text>& label, const std::string& key) {
    localization::Show(label.get(), key.empty() ? localization::Words{} : localization::Words{key});
  }
};

Text& Cell(GameObject& row, const std::string& name, Stack& across, Vec2 size) {
  return Label(row, name, across.anchor(), across.Next(size), size, "", kFontSize, TextAlignment::MiddleLeft);
}

// A heading row: the section's name over the captions, and what the columns hold.
void Heading(GameObject& panel, const std::string& name, int at, const char* key) {
  GameObject& row = kRows.Cell(panel, name + " Heading", at);
  Stack across = Stack::Row(kLeft, {0, 0}, 10);
  for (const auto& [cell, size, word] : {std::tuple{"Caption", kCaption, key}, std::tuple{"Keys", Vec2{2 * kKey.x + 10, kRowHeight}, "controls.keys"},
                                         std::tuple{"Pad", kPad, "controls.pad"}})
    Style(Localize(Cell(row, cell, across, size), word), kAccentColor);
}

void Actions(GameObject& panel, ControlsList& list, int& at, const auto& actions) {
  for (const Action& action : actions) {
    GameObject& row = kRows.Cell(panel, std::string(action.caption) + " Row", at++);
    Stack across = Stack::Row(kLeft, {0, 0}, 10);
    Localize(Cell(row, "Caption", across, kCaption), action.caption);
    ControlsList::Row shown{action, {}, {}};
    for (size_t i = 0; i < kKeysShown; ++i) shown.keys.emplace_back(&Cell(row, "Key " + std::to_string(i + 1), across, kKey));
    shown.pad = &Cell(row, "Pad", across, kPad);
    list.rows.push_back(std::move(shown));
  }
}

}  // namespace

GameObject& AddControlsPanel(GameObject& options, Vec2 size) {
  // Opaque: the options do not show through.
  GameObject& panel = Panel(options, kControlsPanelName, kCentre, {0, 0}, size, PanelStyle::Card);
  Style(Localize(Label(panel, "Title", kTop, {0, -10}, {600, 70}, "", kLargeSize), "options.keysAndPad"), kAccentColor);
  auto& list = panel.AddComponent<ControlsList>();
  int at = 0;
  Heading(panel, "Driving", at++, "controls.driving");
  Actions(panel, list, at, kDriving);
  Heading(panel, "Menus", at++, "controls.menus");
  Actions(panel, list, at, kMenus);

  engine::Handle<GameObject> self = &panel;
  const auto close = [self] {
    if (self) self->SetActive(false);
  };
  BackButton(Button(panel, "Controls Back Button", kBottom, {0, 20}, "", close, {250, 64}, kCaptionSize));
  auto& keys = panel.AddComponent<engine::UiPanel>();
  keys.modal = true;
  keys.back = close;
  panel.SetActive(false);
  return panel;
}

}  // namespace content
