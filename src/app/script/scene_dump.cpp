/*
 * Prints each loaded scene as a header line, then walks its objects depth first, a parent before
 * its children. Indentation is two spaces per level and roots start at level one, so they sit
 * under their scene's header.
 */
#include "app/script/scene_dump.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/script/scene_lookup.hpp"
#include "platform/engine/engine.hpp"

namespace app::script {
namespace {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle hands back a malloc'd buffer, so the pointer releases it with free; when
  // demangling fails the raw type name is printed.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? name.get() : type.name();
}

void DumpObject(const engine::GameObject& object, int depth, std::ostream& out) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << StepOf(object);
  if (!object.activeInHierarchy()) out << " (inactive)";
  // The opening bracket doubles as the first separator, so an object without components prints no
  // bracket, and the line's end must match.
  const char* separator = "  [";
  for (const auto& component : object.components()) {
    const engine::Component& part = *component;
    out << separator << TypeName(typeid(part));
    separator = ", ";
  }
  out << (object.components().empty() ? "\n" : "]\n");
  for (const engine::Transform* child : object.transform().children()) DumpObject(child->gameObject(), depth + 1, out);
}

}  // namespace

void DumpScenes(engine::Engine& engine, std::ostream& out) {
  for (const engine::Scene* scene : engine.loadedScenes()) {
    out << "Scene " << scene->buildIndex() << " \"" << scene->name() << "\"\n";
    for (const engine::GameObject* root : scene->rootObjects()) DumpObject(*root, 1, out);
  }
}

}  // namespace app::script
