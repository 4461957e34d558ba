#include "content/content.hpp"

#include "content/build_list.hpp"
#include "content/placeholder_assets.hpp"

namespace content {

void Register(engine::Engine& engine) {
  RegisterPlaceholderAssets(engine);
  RegisterBuildList(engine);
}

}  // namespace content
