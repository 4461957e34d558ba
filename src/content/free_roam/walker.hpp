#pragma once
// The walker, under "Walker": the first-person controller of the free-roam scene, which the
// network builds by that name for every player of the room. Its root is a 2 m capsule (the
// character mover) with the walker, its player's hands, the enter/exit player, its network view and
// the components that share it online; below it "Body" (what others see of it), "Camera" at eye
// height (with the ears) and "Footsteps" (the step sounds, in the effects group).
#include <memory>

#include "platform/engine/engine.hpp"

namespace content {

inline constexpr const char* kWalkerTemplate = "Walker";
// The capsule: 2 m tall, so that crouching by half keeps the feet where they were.
inline constexpr float kWalkerRadius = 0.4f, kWalkerHeight = 2.0f;
inline constexpr float kWalkerEyeHeight = 0.7f;  // m above the capsule's middle: 1.7 m up

std::shared_ptr<engine::Template> WalkerTemplate();
void RegisterWalker(engine::Resources& resources);

}  // namespace content
