#pragma once
// A headless interface to test against: one engine, a 1920x1080 screen, and helpers that build
// canvases and parts and drive the pointer through the scripted input device.
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

namespace ui_testing {

using namespace engine;

// A part pinned by its bottom-left corner at `at` (canvas units) in its parent, of `size`.
inline GameObject& PinnedPart(Engine& e, const char* name, GameObject& parent, Vec2 at, Vec2 size) {
  GameObject& go = e.CreateObject(name);
  go.transform().SetParent(&parent.transform());
  auto& rect = go.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.anchoredPosition = at;
  rect.sizeDelta = size;
  return go;
}

class UiFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  GameObject& MakeCanvas(const char* name, int sortOrder = 0) {
    GameObject& go = e.CreateObject(name);
    go.AddComponent<Canvas>().sortOrder = sortOrder;
    return go;
  }
  GameObject& MakePart(const char* name, GameObject& parent, Vec2 at, Vec2 size) {
    return PinnedPart(e, name, parent, at, size);
  }
  // The same with an Image, so the pointer can land on it.
  GameObject& MakePanel(const char* name, GameObject& parent, Vec2 at, Vec2 size) {
    GameObject& go = MakePart(name, parent, at, size);
    go.AddComponent<Image>();
    return go;
  }

  void MoveTo(Vec2 p) {
    pointer.MovePointer(p);
    e.Step(kFrame);
  }
  void Press() {
    pointer.PressPointer();
    e.Step(kFrame);
  }
  void Release() {
    pointer.ReleasePointer();
    e.Step(kFrame);
  }
  void ClickAt(Vec2 p) {
    MoveTo(p);
    Press();
    Release();
  }

  Engine e;
  UiSystem& ui = e.Get<UiSystem>();
  NullInputDevice& pointer = e.Get<InputSystem>().nullDevice();
};

}  // namespace ui_testing
