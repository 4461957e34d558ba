#pragma once
// A loose prop (a cone, a barrel): its rigid body is put to sleep when it starts, so it rests where
// it was placed until something hits it.
#include "platform/engine/engine.hpp"

class KZ_Prop : public engine::Component {
 public:
  void OnStarted() override;

 private:
  engine::Handle<engine::Rigidbody> rigid_;
};
