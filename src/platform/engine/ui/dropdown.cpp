/*
 * Keeps a chosen index valid while options and choice change. The index is written only by
 * SetValueWithoutNotify, which clamps it before refreshing the caption, since the caption lookup
 * indexes options_ unchecked. setValue builds on that, closing the list before it raises the
 * event.
 */
#include "platform/engine/ui/dropdown.hpp"

#include <algorithm>

namespace engine {

int Dropdown::Clamped(int index) const {
  // With no options, size - 1 is -1; the inner max lifts it to 0, because std::clamp needs low <=
  // high.
  return std::clamp(index, 0, std::max(0, static_cast<int>(options_.size()) - 1));
}

void Dropdown::setOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  SetValueWithoutNotify(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::setValue(int index) {
  const int before = value_;
  SetValueWithoutNotify(index);
  Hide();
  if (value_ != before) onValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Clamped(index);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.get())
    caption->text = options_.empty() ? std::string() : options_[static_cast<size_t>(value_)];
}

void Dropdown::Show() {
  if (IsInteractable() && !options_.empty()) expanded_ = true;
}

void Dropdown::OnPointerClick(const PointerEventData& event) {
  if (event.button == MouseButton::Left) OnSubmit();
}

bool Dropdown::OnMove(MoveDirection direction) {
  if (!expanded_ || (direction != MoveDirection::Up && direction != MoveDirection::Down)) return false;
  setValue(value_ + (direction == MoveDirection::Down ? 1 : -1));  // the list runs down
  // setValue has just closed the list, so it is reopened here, unless a handler left the control
  // non-interactable.
  Show();
  return true;
}

void Dropdown::OnSubmit() {
  if (expanded_)
    Hide();
  else
    Show();
}

}  // namespace engine
