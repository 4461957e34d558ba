#include "platform/engine/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>

#include "platform/engine/input/input_names.hpp"
#include "platform/engine/input/input_system.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/input_field.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/selectable.hpp"
#include "platform/engine/ui/ui_panel.hpp"
#include "platform/engine/ui/ui_raycast.hpp"

namespace engine {

namespace {

// Scene in load order, then the sibling index at every level from the root down.
std::vector<size_t> HierarchyPath(const Engine& engine, const GameObject& object) {
  // The third root of the first scene has the path {0, 2} and its second child {0, 2, 1}. Compared
  // element by element, a parent comes before its children, and they come before the next root {0,
  // 3}.
  std::vector<size_t> path;
  for (const Transform* t = &object.transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
  const auto scenes = engine.loadedScenes();
  path.push_back(
      static_cast<size_t>(std::find(scenes.begin(), scenes.end(), &object.scene()) - scenes.begin()));
  std::reverse(path.begin(), path.end());
  return path;
}

Vec2 Way(MoveDirection direction) {
  switch (direction) {
    case MoveDirection::Up:
      return {0, 1};
    case MoveDirection::Down:
      return {0, -1};
    case MoveDirection::Left:
      return {-1, 0};
    case MoveDirection::Right:
      break;
  }
  return {1, 0};
}

// How far ahead (pixels) a control's middle must lie to count as being in that direction: controls
// of one row differ by rounding alone.
constexpr float kAhead = 0.5f;
// The weight of the gap across the move against the gap along it: a control of the same row or
// column (no gap across) is preferred to a nearer one beside it.
constexpr float kAcrossWeight = 4;

// The gap between two spans, 0 where they overlap.
float Gap(float low, float high, float otherLow, float otherHigh) {
  return std::max({0.0f, otherLow - high, low - otherHigh});
}

// How far `to` lies from `from` for a move `way`: the gap between their facing edges, then the gap
// across the move, weighted.
// A control in line with the move (its span across the move overlaps the current one's) comes before
// any out of line, however near: right from a car's previous arrow reaches its next arrow, not a
// button below between them.
std::pair<bool, float> MoveCost(const Rect& from, const Rect& to, Vec2 way) {
  const bool across = way.x != 0;
  const float along = across ? (way.x > 0 ? to.x - from.xMax() : from.x - to.xMax())
                             : (way.y > 0 ? to.y - from.yMax() : from.y - to.yMax());
  const float aside = across ? Gap(from.y, from.yMax(), to.y, to.yMax()) : Gap(from.x, from.xMax(), to.x, to.xMax());
  return {aside > 0, std::max(0.0f, along) + kAcrossWeight * aside};
}

}  // namespace

// Made after the input module so that its poll comes first in every frame.
UiSystem::UiSystem(Engine& engine) : engine_(engine) { engine.Get<InputSystem>(); }

void UiSystem::BeginFrame() {
  // Without a pointer (headless, before the mouse first moves) nothing can be under it.
  const InputSystem& input = engine_.Get<InputSystem>();
  if (pointerFromInput_ && input.pointerPresent()) ProcessPointer(PointerFromInput(input));
  SettleFocus();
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
  // Only the start of a left press selects, so this comparison must come before Process takes in
  // the new sample. A press on nothing, or on a control that is not interactable, clears the
  // selection.
  if (sample.held[left] && !pointer_.held(MouseButton::Left)) {
    Selectable* control = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
    Select(control && control->IsInteractable() ? control : nullptr);
  }
  pointer_.Process(sample, hit);
}

void UiSystem::Select(Selectable* control) {
  Selectable* previous = selected_.get();
  if (previous == control) return;
  // Stored before the callbacks, so that they already see the new selection.
  selected_ = control;
  if (previous) previous->OnDeselect();
  if (control) control->OnSelect();
}

UiPanel* UiSystem::topPanel() const { return panels_.empty() ? nullptr : panels_.back().panel.get(); }

void UiSystem::PanelOpened(UiPanel& panel) {
  panels_.push_back({&panel, selected_});
  opened_ = &panel;
  panelsChanged_ = true;
}

void UiSystem::PanelClosed(UiPanel& panel) {
  auto it = std::find_if(panels_.begin(), panels_.end(), [&](const OpenPanel& p) { return p.panel.get() == &panel; });
  if (it == panels_.end()) return;
  closedOpener_ = it->opener;
  panels_.erase(it);
  panelsChanged_ = true;
}

void UiSystem::SettleFocus() {
  if (!panelsChanged_) return;
  panelsChanged_ = false;
  // Handles of destroyed panels read empty; their entries go.
  std::erase_if(panels_, [](const OpenPanel& p) { return !p.panel; });
  Selectable* target = nullptr;
  Selectable* opener = closedOpener_.get();
  if (opener && !InSight(*opener)) opener = nullptr;
  UiPanel* opened = opened_.get();
  if (opened && !opened->isActiveAndEnabled()) opened = nullptr;
  if (panels_.empty()) {
    Select(nullptr);
  } else if (opened) {
    // Back from a panel to the screen that holds its opener (the screens swap in one go), or into
    // a panel that opened.
    target = opener && opener->transform().IsChildOf(opened->transform()) ? opener : FirstControlOf(*opened);
  } else {
    target = opener;
  }
  if (!target && selected_ && !InSight(*selected_)) target = FirstControlOf(*topPanel());
  if (target) Select(target);
  opened_.Reset();
  closedOpener_.Reset();
}

bool UiSystem::InSight(const Selectable& control) const {
  if (!control.IsInteractable()) return false;
  const Vec2 middle = ScreenRect(control.gameObject()).center();
  if (middle.x < 0 || middle.y < 0 || middle.x >= static_cast<float>(screen_.width) ||
      middle.y >= static_cast<float>(screen_.height))
    return false;
  GameObject* hit = Raycast(middle);
  return hit && hit->GetComponentInParent<Selectable>() == &control;
}

std::vector<Selectable*> UiSystem::Reachable() const {
  const UiPanel* top = topPanel();
  const Transform* scope = top && top->modal ? &top->transform() : nullptr;
  std::vector<Selectable*> out;
  for (Canvas* canvas : CanvasesInDrawOrder())
    canvas->VisitElements([&](GameObject& object) {
      if (scope && !object.transform().IsChildOf(*scope)) return;
      for (Selectable* control : object.GetComponents<Selectable>())
        if (InSight(*control)) out.push_back(control);
    });
  return out;
}

Selectable* UiSystem::FirstControlOf(const UiPanel& panel) const {
  for (Selectable* control : Reachable())
    if (control->transform().IsChildOf(panel.transform())) return control;
  return nullptr;
}

void UiSystem::Navigate(MoveDirection direction) {
  UiPanel* top = topPanel();
  if (!top) return;  // no menu open: in a race the arrows drive
  Selectable* current = selected_.get();
  if (current && !InSight(*current)) current = nullptr;
  if (current && current->OnMove(direction)) return;
  if (!current) {
    Select(FirstControlOf(*top));
    return;
  }
  const Rect from = ScreenRect(current->gameObject());
  const Vec2 way = Way(direction);
  Selectable* nearest = nullptr;
  // The cheapest move; of equal ones, the nearest middle.
  std::tuple best{true, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  for (Selectable* control : Reachable()) {
    const Rect to = ScreenRect(control->gameObject());
    const Vec2 between = to.center() - from.center();
    if (control == current || between.x * way.x + between.y * way.y <= kAhead) continue;
    const std::tuple cost = std::tuple_cat(MoveCost(from, to, way), std::tuple{between.x * between.x + between.y * between.y});
    if (cost < best) {
      best = cost;
      nearest = control;
    }
  }
  if (nearest) Select(nearest);  // none ahead: at the edge the focus stays
}

void UiSystem::ProcessKeys() {
  const InputSystem& input = engine_.Get<InputSystem>();
  // A game that removed a name from its map does not use it; asking would report it every frame.
  const auto down = [&](std::string_view name) { return input.map().IndexOf(name) && input.GetButtonDown(name); };
  if (Selectable* control = selected_.get()) {
    if (auto* field = dynamic_cast<InputField*>(control); field && field->isFocused()) {
      field->Type(input.inputString());
      if (input.GetKeyDown(KeyCode::Backspace)) field->Backspace();
    }
    if (down(input_names::kSubmit) && control->IsInteractable()) control->OnSubmit();
  }
  for (const auto& [name, direction] : {std::pair{input_names::kMenuUp, MoveDirection::Up},
                                        std::pair{input_names::kMenuDown, MoveDirection::Down},
                                        std::pair{input_names::kMenuLeft, MoveDirection::Left},
                                        std::pair{input_names::kMenuRight, MoveDirection::Right}})
    if (down(name)) Navigate(direction);
  if (down(input_names::kCancel)) {
    // A copy: going back may close the panel, and with it the action that runs.
    if (UiPanel* top = topPanel(); top && top->back) std::function<void()>(top->back)();
  }
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

}  // namespace engine
