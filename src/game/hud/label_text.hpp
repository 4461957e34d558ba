#pragma once
// Setting a label's text to data (a number, a name) from a refresh that runs every frame. Words of
// the game's own go through localization::Show instead, so that they follow the language.
#include <string>

#include "platform/engine/ui/text.hpp"
#include "platform/localization/localization.hpp"

// Assigns only on a change, so a refresh copies nothing while the value holds. No label, nothing
// shown. A label that said words until now (a row's "Waiting Player...") stops following the
// language, which would put the words back.
inline void ShowText(engine::Text* label, const std::string& text) {
  if (!label || label->text == text) return;
  if (auto* words = label->GetComponent<localization::LocalizedText>()) words->Show({});
  label->text = text;
}
