/*
 * Maps each paint to its colour through a switch without a default, so a paint added to the enum
 * needs a case here or it ends up with the clear colour.
 */
#include "game/customization/pickedColor.hpp"

engine::Color PaintColor(pickedColor paint) {
  switch (paint) {
    case pickedColor::Orange: return {1, 0.5f, 0, 1.5f};
    case pickedColor::Red: return {1, 0, 0, 1};
    case pickedColor::Green: return {0, 1, 0, 1};
    case pickedColor::Blue: return {0, 0, 1, 1};
    case pickedColor::Black: return {0, 0, 0, 1};
    case pickedColor::White: return {1, 1, 1, 1};
    case pickedColor::Cyan: return {0, 1, 1, 1};
    case pickedColor::Magenta: return {1, 0, 1, 1};
    case pickedColor::Pink: return {1, 0, 0.5f, 1};
    case pickedColor::Gray: return {0.5f, 0.5f, 0.5f, 1};
  }
  return engine::Color::Clear();
}
