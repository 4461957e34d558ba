/*
 * Looks the rigid body up once at start; a prop without one logs an error and is left as it is.
 */
#include "game/race/KZ_Prop.hpp"

void KZ_Prop::OnStarted() {
  rigid_ = GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = rigid_.get()) {
    body->Sleep();
  } else {
    engine::Log().Error("KZ_Prop on '" + objectName() + "' has no rigid body to rest");
  }
}
