/*
 * Copies the field of view between cameras, testing the parentage every frame so that reparenting
 * takes effect.
 */
#include "game/scenery/KZ_SetFOVFromAnim.hpp"

void KZ_SetFOVFromAnim::OnFrame() {
  const engine::Camera* source = animCamera.get();
  engine::Camera* target = targetCamera.get();
  if (source && target && target->transform().IsChildOf(transform())) target->setFieldOfView(source->fieldOfView());
}
