#include "game/options/ChangeQualty.hpp"

namespace {

// The component of kind T on the field's own object, as a field may be set to any part of it.
template <class T>
void FindOnOwnObject(engine::Handle<T>& field) {
  if (T* set = field.get()) field = set->gameObject().template GetComponent<T>();
}

}  // namespace

void ChangeQualty::OnStarted() {
  FindOnOwnObject(Graphic);
  FindOnOwnObject(Low);
  FindOnOwnObject(Medium);
  if (engine::Canvas* canvas = Graphic.get()) canvas->setEnabled(true);
}

void ChangeQualty::lowww() { engine().Get<engine::DisplaySystem>().quality().SetLevel(kLowLevel); }

void ChangeQualty::meddd() { engine().Get<engine::DisplaySystem>().quality().SetLevel(kFineLevel); }
