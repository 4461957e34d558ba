/*
 * Restarts the state clock on Play and advances it by scaled frame time; entering a state leaves
 * parameters and pending triggers as they were.
 */
#include "platform/engine/ui/animator.hpp"

#include "platform/engine/runtime.hpp"

namespace engine {

void Animator::Play(std::string state) {
  state_ = std::move(state);
  stateTime_ = 0;
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end()) return false;
  triggers_.erase(it);
  return true;
}

void Animator::OnFrame() { stateTime_ += engine().time().deltaTime() * speed; }

}  // namespace engine
