#include "content/menu/screen_cover.hpp"

namespace content {

void ScreenCover::OnEnabled() {
  // By its tag, resting or not: a screen shown before the last one was hidden finds it rested.
  for (engine::GameObject* go : engine().FindAllWithTag(engine::Camera::kMainCameraTag))
    if (auto* camera = go->GetComponent<engine::Camera>()) {
      camera_ = camera;
      camera->setEnabled(false);
      return;
    }
}

void ScreenCover::OnDisabled() {
  engine::Camera* camera = camera_.get();
  if (!camera) return;
  for (const ScreenCover* other : engine().FindAll<ScreenCover>())
    if (other != this && other->isActiveAndEnabled()) return;  // still covered
  camera->setEnabled(true);
}

}  // namespace content
