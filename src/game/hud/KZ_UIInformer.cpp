/*
 * Registers the first informer as the shared one, then runs each message as text, animation and a
 * timed clearing.
 */
#include "game/hud/KZ_UIInformer.hpp"

void KZ_UIInformer::OnStarted() {
  const KZ_UIInformer* registered = Instance.get();
  // An informer already due for destruction counts as gone, so the new one takes its place instead
  // of removing itself.
  if (registered && registered != this && !registered->gameObject().destroyPending()) {
    engine().Destroy(&gameObject());
    return;
  }
  Instance = this;
  engine().KeepAlive(gameObject());
}

void KZ_UIInformer::Info(localization::Words info) {
  engine::Text* text = infoText.get();
  if (!text) {
    engine::Log().Error("KZ_UIInformer on '" + objectName() + "' has no message line to show: " +
                        engine().Get<localization::Localization>().Get(info));
    return;
  }
  localization::Show(text, std::move(info));
  if (engine::Animator* show = animator.get()) show->Play(show->currentState());
  // The earlier wait must end first, or it would clear this newer text too soon.
  StopRoutine(closing_);
  closing_ = StartRoutine(CloseInfo());
}

engine::Routine KZ_UIInformer::CloseInfo() {
  co_await engine::WaitSeconds{kShowSeconds};
  localization::Show(infoText.get(), {});
}
