/*
 * Looks for known software renderer names anywhere in the renderer string, matching case exactly.
 */
#include "backends/gl/software_rasteriser.hpp"

namespace backends {

bool IsSoftwareRasteriser(std::string_view renderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "SWR"})
    if (renderer.find(name) != std::string_view::npos) return true;
  return false;
}

}  // namespace backends
