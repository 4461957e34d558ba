#pragma once
// Whether an OpenGL renderer (its GL_RENDERER string) draws on the processor, where every
// multisample costs as much as a pixel: Mesa's llvmpipe and softpipe, and OpenSWR.
#include <string_view>

namespace backends {

bool IsSoftwareRendererName(std::string_view renderer);

}  // namespace backends
