/*
 * Joins the build list's scenes into one line of text, empty without scenes.
 */
#include "app/scene_list.hpp"

namespace app {

std::string DescribeScenes(const engine::BuildList& list) {
  std::string scenes;
  for (const auto& scene : list.scenes())
    scenes += (scenes.empty() ? "" : ", ") + std::to_string(scene.buildIndex) + " (" + scene.name + ")";
  return scenes;
}

}  // namespace app
