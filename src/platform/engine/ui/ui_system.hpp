#pragma once
// The UI module. At the start of each frame (after the input module has polled) it reads the
// pointer from the input module (when there is one), finds the topmost raycast target under it and dispatches the
// pointer events (pointer_events.hpp); a press selects the control under it, typed text reaches a
// selected input field, and "Submit" acts on the selected control. After the late frame it hands
// the shown canvases to the UI device.
//
// Keys and pads: while a panel is open (ui_panel.hpp), the menu moves (arrows, d-pad) go to the
// selected control first and otherwise move the focus to the nearest control in that direction:
// of those whose middle lies ahead of the focused one's, the one whose near edge is closest, a
// gap across the move weighing four times a gap along it (so the focus keeps to a row or column). Only controls in sight count: interactable, and the topmost part at
// their middle (a control under a popup or off the screen is out of reach). At an edge the focus
// stays. "Cancel" runs the newest open panel's back action.
//
// It uses the null device until a backend is set. Set backends with SetDevice rather than by
// installing another UiSystem: canvases register with the module that exists when they enable.
#include <memory>
#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/module.hpp"
#include "platform/engine/ui/pointer_router.hpp"
#include "platform/engine/ui/ui_device.hpp"
#include "platform/engine/ui/ui_screen.hpp"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Selectable;
class UiPanel;
enum class MoveDirection;

class UiSystem final : public Module {
 public:
  explicit UiSystem(Engine& engine);

  void BeginFrame() override;
  void Present() override;

  UiScreen& screen() { return screen_; }
  const UiScreen& screen() const { return screen_; }

  UiDevice& device() { return device_ ? *device_ : nullDevice_; }
  // nullptr goes back to the null device.
  void SetDevice(std::unique_ptr<UiDevice> device) { device_ = std::move(device); }

  // Shown canvases, back to front: by sort order, ties in hierarchy order.
  std::vector<Canvas*> CanvasesInDrawOrder() const;
  GameObject* Raycast(Vec2 screenPoint) const;

  // Hit-tests and dispatches one pointer sample. BeginFrame feeds it from the input module unless
  // a backend that owns the pointer has turned that off and calls this itself.
  void ProcessPointer(const PointerSample& sample);
  bool pointerFromInput() const { return pointerFromInput_; }
  void setPointerFromInput(bool fromInput) { pointerFromInput_ = fromInput; }

  Selectable* selected() const { return selected_.get(); }
  // Deselects the current control (if another) and selects `control` (nullptr: none).
  void Select(Selectable* control);
  // The newest open panel, or nullptr.
  UiPanel* topPanel() const;

 private:
  friend class Canvas;
  friend class UiPanel;
  struct OpenPanel {
    Handle<UiPanel> panel;
    Handle<Selectable> opener;  // the focus when the panel opened
  };

  void AddCanvas(Canvas& canvas) { canvases_.push_back(&canvas); }
  void RemoveCanvas(Canvas& canvas);
  void PanelOpened(UiPanel& panel);
  void PanelClosed(UiPanel& panel);
  void ProcessKeys();
  void Navigate(MoveDirection direction);
  // Where the panels opened and closed since the last frame put the focus.
  void SettleFocus();
  // Interactable and the topmost part at its middle.
  bool InSight(const Selectable& control) const;
  // The controls in sight the focus may reach now, in drawing order: within the top panel when it
  // is modal.
  std::vector<Selectable*> Reachable() const;
  Selectable* FirstControlOf(const UiPanel& panel) const;

  Engine& engine_;
  UiScreen screen_;
  NullUiDevice nullDevice_;
  std::unique_ptr<UiDevice> device_;
  std::vector<Canvas*> canvases_;  // enabled ones, in the order they enabled
  PointerRouter pointer_;
  Handle<Selectable> selected_;
  bool pointerFromInput_ = true;
  std::vector<OpenPanel> panels_;  // oldest first
  // Since the last frame: the newest panel opened, and the opener of the last one closed.
  Handle<UiPanel> opened_;
  Handle<Selectable> closedOpener_;
  bool panelsChanged_ = false;
};

}  // namespace engine
