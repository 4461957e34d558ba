#pragma once
// The rules Bullet asks about while it finds contacts: which bodies may meet at all, and what a new
// contact point takes from the surfaces (their materials, a mesh's smooth inner edges).
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/engine/physics/internal/body.hpp"

namespace engine::physics_internal {

class LayerMatrix;

// Layers the matrix ignores never meet, nor do a body and the triggers riding with it. Triggers
// meet anything unless both sides are static; solid colliders meet only where one side is dynamic
// (kinematic and static things do not push each other).
bool ShouldMeet(const Body& a, const Body& b, const LayerMatrix& layers);

std::unique_ptr<btOverlapFilterCallback> MakePairFilter(const LayerMatrix& layers);

// Every collision object the world adds carries this flag so its new contacts go through the rules.
constexpr int kContactRulesFlag = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
void InstallContactRules();

}  // namespace engine::physics_internal
