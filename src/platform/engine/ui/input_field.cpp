/*
 * Edits a UTF-8 string by whole characters. Typing and Backspace build a new text and hand it to
 * setText, which applies the limit and raises onValueChanged only on a real change.
 */
#include "platform/engine/ui/input_field.hpp"

namespace engine {

namespace {

// In UTF-8 the second and later bytes of a character have the form 10xxxxxx.
bool ContinuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Bytes of `text` that hold its first `characters` UTF-8 characters.
size_t PrefixBytes(const std::string& text, size_t characters) {
  size_t seen = 0;
  // Stops at the first byte of the character after the last one kept: for "aéb" and 2 characters,
  // that is b at index 3.
  for (size_t i = 0; i < text.size(); ++i)
    if (!ContinuesCharacter(text[i]) && seen++ == characters) return i;
  return text.size();
}

}  // namespace

std::string InputField::Limited(std::string text) const {
  if (characterLimit_ > 0) text.resize(PrefixBytes(text, static_cast<size_t>(characterLimit_)));
  return text;
}

void InputField::setText(std::string text) {
  text = Limited(std::move(text));
  if (text == text_) return;
  text_ = std::move(text);
  onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(std::string text) { text_ = Limited(std::move(text)); }

void InputField::setCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  setText(text_);
}

void InputField::ActivateInputField() {
  if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again does not raise
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Raise(text_);
}

void InputField::Type(std::string_view utf8) {
  if (!Editable()) return;
  std::string typed;
  // The unsigned cast lets bytes of multi-byte characters, 0x80 and above, through where char is
  // signed.
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed += c;
  if (!typed.empty()) setText(text_ + typed);
}

void InputField::Backspace() {
  if (!Editable() || text_.empty()) return;
  size_t cut = text_.size() - 1;
  while (cut > 0 && ContinuesCharacter(text_[cut])) --cut;
  setText(text_.substr(0, cut));
}

void InputField::OnSubmit() {
  if (focused_)
    DeactivateInputField();
  else
    ActivateInputField();
}

}  // namespace engine
