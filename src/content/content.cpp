/*
 * Registers the assets first and then the build list, on one engine.
 */
#include "content/content.hpp"

#include "content/build_list.hpp"
#include "content/assets.hpp"

namespace content {

void Register(engine::Engine& engine) {
  RegisterAssets(engine);
  RegisterBuildList(engine);
}

}  // namespace content
