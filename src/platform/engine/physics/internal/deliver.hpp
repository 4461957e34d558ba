#pragma once
// Calls the trigger and collision hooks of the components on both sides of each event: those on
// the collider's object and, when its rigidbody sits on a parent, those on the rigidbody's object.
#include <vector>

#include "platform/engine/physics/internal/contact_tracker.hpp"

namespace engine::physics_internal {

void Deliver(const std::vector<ContactEvent>& events, const ContactTracker& tracker);

}  // namespace engine::physics_internal
