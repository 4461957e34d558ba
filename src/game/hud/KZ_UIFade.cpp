#include "game/hud/KZ_UIFade.hpp"

namespace {
// Times the frame time: the share of the remaining way to full opacity covered in one frame.
constexpr float kFadeRate = 5;
}  // namespace

void KZ_UIFade::OnEnabled() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) {
    engine::Log().Error("KZ_UIFade on '" + objectName() + "' has no canvas group to fade");
    return;
  }
  StartRoutine(Fade());
}

void KZ_UIFade::OnDisabled() { StopAllRoutines(); }

engine::Routine KZ_UIFade::Fade() {
  canvasGroup->setAlpha(0);
  float timer = kFadeSeconds;
  while (timer > 0) {
    const float dt = engine().time().unscaledDeltaTime();
    timer -= dt;
    if (engine::CanvasGroup* group = canvasGroup.get())
      group->setAlpha(engine::Lerp(group->alpha(), 1, dt * kFadeRate));
    co_await engine::NextFrame{};
  }
  if (engine::CanvasGroup* group = canvasGroup.get()) group->setAlpha(1);
}
