/*
 * Tests a renderer string for three software renderers' names, as case-sensitive substrings.
 */
#include "backends/gl/software_renderer_name.hpp"

namespace backends {

bool IsSoftwareRendererName(std::string_view renderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "SWR"})
    if (renderer.find(name) != std::string_view::npos) return true;
  return false;
}

}  // namespace backends
