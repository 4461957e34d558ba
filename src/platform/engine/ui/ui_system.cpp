#include "platform/engine/ui/ui_system.hpp"

#include <algorithm>

#include "platform/engine/input/input_system.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/input_field.hpp"
#include "platform/engine/ui/selectable.hpp"
#include "platform/engine/ui/ui_raycast.hpp"

namespace engine {

namespace {

// Scene in load order, then the sibling index at every level from the root down.
std::vector<size_t> HierarchyPath(const Engine& engine, const GameObject& object) {
  std::vector<size_t> path;
  for (const Transform* t = &object.transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
  const auto scenes = engine.loadedScenes();
  path.push_back(
      static_cast<size_t>(std::find(scenes.begin(), scenes.end(), &object.scene()) - scenes.begin()));
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

// Made after the input module so that its poll comes first in every frame.
UiSystem::UiSystem(Engine& engine) : engine_(engine) { engine.Get<InputSystem>(); }

void UiSystem::BeginFrame() {
  // Without a pointer (headless, before the mouse first moves) nothing can be under it.
  const InputSystem& input = engine_.Get<InputSystem>();
  if (pointerFromInput_ && input.pointerPresent()) ProcessPointer(PointerFromInput(input));
  ProcessKeys();
}

void UiSystem::Present() { device().Present(UiFrame{screen_, CanvasesInDrawOrder()}); }

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
  struct Entry {
    Canvas* canvas;
    std::vector<size_t> path;
  };
  std::vector<Entry> shown;
  for (Canvas* canvas : canvases_)
    if (canvas->isShown()) shown.push_back({canvas, HierarchyPath(engine_, canvas->gameObject())});
  std::sort(shown.begin(), shown.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
    return a.path < b.path;
  });
  std::vector<Canvas*> out;
  for (const Entry& e : shown) out.push_back(e.canvas);
  return out;
}

GameObject* UiSystem::Raycast(Vec2 screenPoint) const {
  return RaycastTopmost(CanvasesInDrawOrder(), screenPoint);
}

void UiSystem::ProcessPointer(const PointerSample& sample) {
  GameObject* hit = Raycast(sample.position);
  const size_t left = static_cast<size_t>(MouseButton::Left);
  if (sample.held[left] && !pointer_.held(MouseButton::Left)) {
    Selectable* control = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
    Select(control && control->IsInteractable() ? control : nullptr);
  }
  pointer_.Process(sample, hit);
}

void UiSystem::Select(Selectable* control) {
  Selectable* previous = selected_.get();
  if (previous == control) return;
  selected_ = control;
  if (previous) previous->OnDeselect();
  if (control) control->OnSelect();
}

void UiSystem::ProcessKeys() {
  Selectable* control = selected_.get();
  if (!control) return;
  const InputSystem& input = engine_.Get<InputSystem>();
  if (auto* field = dynamic_cast<InputField*>(control); field && field->isFocused()) {
    field->Type(input.inputString());
    if (input.GetKeyDown(KeyCode::Backspace)) field->Backspace();
  }
  if (input.map().IndexOf("Submit") && input.GetButtonDown("Submit") && control->IsInteractable())
    control->OnSubmit();
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

}  // namespace engine
