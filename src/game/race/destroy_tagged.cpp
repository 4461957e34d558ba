/*
 * Takes a handle to each match before destroying it, so the result has one entry per object, in
 * the order the engine lists them, and is empty when nothing matches.
 */
#include "game/race/destroy_tagged.hpp"

std::vector<engine::Handle<engine::GameObject>> DestroyTagged(engine::Engine& engine, std::string_view tag) {
  std::vector<engine::Handle<engine::GameObject>> found;
  for (engine::GameObject* object : engine.FindAllWithTag(tag)) {
    found.emplace_back(object);
    engine.Destroy(object);
  }
  return found;
}
