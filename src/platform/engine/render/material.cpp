/*
 * Keeps a material's named values in three maps, for floats, colours and textures, which the
 * setters and getters reach through two shared helpers. Each map is separate, so one property name
 * can hold a float and a colour at once.
 */
#include "platform/engine/render/material.hpp"

namespace engine {
namespace {

// The maps' std::less<> comparator lets find take the string_view directly, so a std::string key
// is built only when a property is first added.
template <class Map, class V>
void Put(Map& map, std::string_view key, V value) {
  if (auto it = map.find(key); it != map.end()) {
    it->second = std::move(value);
  } else {
    map.emplace(std::string(key), std::move(value));
  }
}

template <class Map>
typename Map::mapped_type Read(const Map& map, std::string_view key) {
  // Using find, not operator[], means reading a missing property does not add it.
  auto it = map.find(key);
  return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

Material::Material(std::string name, std::string shaderName) {
  values_.name = std::move(name);
  values_.shader = std::move(shaderName);
  values_.colors.emplace(kColorProperty, Color::White());
}

void Material::SetFloat(std::string_view property, float value) { Put(values_.floats, property, value); }
float Material::GetFloat(std::string_view property) const { return Read(values_.floats, property); }
void Material::SetColor(std::string_view property, Color value) { Put(values_.colors, property, value); }
Color Material::GetColor(std::string_view property) const { return Read(values_.colors, property); }
void Material::SetTexture(std::string_view property, std::string texture) {
  Put(values_.textures, property, std::move(texture));
}
std::string Material::GetTexture(std::string_view property) const { return Read(values_.textures, property); }

bool Material::HasProperty(std::string_view property) const {
  return values_.floats.contains(property) || values_.colors.contains(property) ||
         values_.textures.contains(property);
}

}  // namespace engine
