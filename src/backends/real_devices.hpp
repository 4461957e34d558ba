#pragma once
// Puts the real devices into the engine's modules: the SDL window and input, the OpenGL renderer
// and the ImGui-drawn interface, the system's web-page opener and the house ads. Call it once,
// after making the engine and before the first frame:
//
//   if (!backends::InstallRealDevices(engine, backends::WindowOptions{})) { /* headless */ }
//   backends::RunRealtime(engine, [&] { return done; });  // frame_clock.hpp
//
// It always adds the driving bindings (driving_bindings.hpp) to the input map.
#include "backends/window_options.hpp"

namespace engine {
class Engine;
}

namespace backends {

// False when there is no display to open a window on (no DISPLAY or WAYLAND_DISPLAY, or SDL or
// the OpenGL driver cannot open one): one information line says so and the engine keeps its
// null devices.
bool InstallRealDevices(engine::Engine& engine, const WindowOptions& options);

}  // namespace backends
