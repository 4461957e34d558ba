#pragma once
// A one-line text entry. Selecting it (a press, or "Submit") starts editing; while editing, typed
// text and Backspace reach it from the UI module, and "Submit" or selecting anything else ends the
// edit and raises onEndEdit. characterLimit counts characters, not bytes (0: no limit).
#include <string>
#include <string_view>

#include "platform/engine/event.hpp"
#include "platform/engine/ui/selectable.hpp"

namespace engine {

class InputField final : public Selectable {
 public:
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to the limit; raises onValueChanged when the text changes.
  void setText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int characterLimit() const { return characterLimit_; }
  // A lower limit cuts the current text (and notifies).
  void setCharacterLimit(int limit);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Editing keys; ignored unless focused and interactable. Line breaks and other control
  // characters are dropped.
  void Type(std::string_view utf8);
  void Backspace();

  void OnSelect() override { ActivateInputField(); }
  void OnDeselect() override { DeactivateInputField(); }
  void OnSubmit() override;

 private:
  std::string Limited(std::string text) const;
  bool Editable() const { return focused_ && IsInteractable(); }

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace engine
