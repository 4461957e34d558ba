#pragma once
// Setting a label's text from a refresh that runs every frame.
#include <string>

#include "platform/engine/ui/text.hpp"

// Assigns only on a change, so a refresh copies nothing while the value holds. No label, nothing shown.
inline void ShowText(engine::Text* label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}
