#pragma once
// A module is one of the engine's services (audio, input, resources, the network client, physics).
// The engine owns its modules and calls their hooks at fixed points of every frame, in the order
// they were installed.

namespace engine {

class Module {
 public:
  virtual ~Module() = default;
  // Start of the frame, before any physics step: poll devices, deliver finished requests.
  virtual void BeginFrame() {}
  // After the components' physics step callbacks of one fixed step.
  virtual void PhysicsStep(float fixedDeltaTime) {}
  // After the components' frame callbacks, before routines resume.
  virtual void Frame() {}
  // After the late-frame callbacks: draw, play, present.
  virtual void Present() {}
};

}  // namespace engine
