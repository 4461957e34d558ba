#pragma once
// The rendering area: cameras, lights, materials, meshes and renderers, particle systems and surface
// marks, the scene-wide settings and the render module with its device seam.
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh_instances.hpp"
#include "platform/engine/render/mesh.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/render/render_device.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "platform/engine/render/render_system.hpp"
#include "platform/engine/render/surface_marks.hpp"
#include "platform/engine/render/texture.hpp"
