#pragma once
// Fades, locks or lets clicks through a whole branch of the interface at once. Groups nest: the
// alphas of every enabled group from an object up multiply, and any one of them can make the
// branch non-interactable or let the pointer pass through it.
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine {

class CanvasGroup final : public Component {
 public:
  bool interactable = true;    // false: the controls below ignore the player (they still block the pointer)
  bool blocksRaycasts = true;  // false: the pointer passes through the branch to what lies behind

  float alpha() const { return alpha_; }
  void setAlpha(float alpha) { alpha_ = Clamp01(alpha); }

 private:
  float alpha_ = 1;
};

float EffectiveAlpha(const GameObject& object);
bool GroupsAllowInteraction(const GameObject& object);
bool GroupsBlockRaycasts(const GameObject& object);

}  // namespace engine
