#pragma once
// The seam to the graphics backend. Once a frame the render module hands the device the engine
// and the scene-wide settings; the device draws each enabled camera's view (in order of depth) of
// the active renderers and lights and the sky, then shows the result. The null device draws
// nothing and only counts frames.
//
// Effects (particle systems, surface marks) are drawn only by a device that says so: elsewhere game
// code makes none and feeds none, so a headless run pays nothing for them. Scenery (instanced meshes,
// mesh_instances.hpp) likewise: content builds a track's trees and cranes only for a device that
// draws them.
#include <cstdint>

namespace engine {

class Engine;
struct RenderSettings;

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual void Present(Engine& engine, const RenderSettings& settings) = 0;
  virtual bool drawsEffects() const { return false; }
  virtual bool drawsScenery() const { return false; }
};

class NullRenderDevice final : public RenderDevice {
 public:
  void Present(Engine&, const RenderSettings&) override { ++frames_; }
  int64_t frames() const { return frames_; }

 private:
  int64_t frames_ = 0;
};

}  // namespace engine
