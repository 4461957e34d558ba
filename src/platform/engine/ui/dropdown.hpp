#pragma once
// A choice from a list of option texts. Clicking it (or "Submit") opens and closes the list, which
// the UI device draws and picks from with setValue; picking closes it, and so does selecting
// anything else; with the list open, up and down pick from it. The caption label, when set, shows
// the chosen option's text.
#include <string>
#include <vector>

#include "platform/engine/event.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/ui/pointer_events.hpp"
#include "platform/engine/ui/selectable.hpp"
#include "platform/engine/ui/text.hpp"

namespace engine {

class Dropdown final : public Selectable, public PointerClickHandler {
 public:
  Event<int> onValueChanged;
  Handle<Text> captionText;

  const std::vector<std::string>& options() const { return options_; }
  // Changing the options keeps the chosen index where it still exists, else the last option.
  void setOptions(std::vector<std::string> options);
  void AddOptions(const std::vector<std::string>& options);
  void ClearOptions() { setOptions({}); }

  // The chosen option's index; 0 while there are no options.
  int value() const { return value_; }
  // Clamps to the options, closes the list and raises onValueChanged when the index changes.
  void setValue(int index);
  void SetValueWithoutNotify(int index);
  // Writes the chosen option's text into the caption.
  void RefreshShownValue();

  bool isExpanded() const { return expanded_; }
  void Show();
  void Hide() { expanded_ = false; }

  void OnPointerClick(const PointerEventData& event) override;
  void OnSubmit() override;
  void OnDeselect() override { Hide(); }
  // While the list is open, up and down pick the option above or below and keep it open.
  bool OnMove(MoveDirection direction) override;

 private:
  int Clamped(int index) const;

  std::vector<std::string> options_;
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine
