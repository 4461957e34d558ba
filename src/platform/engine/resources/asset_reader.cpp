/*
 * Turns the resource paths in a settings file into loaded assets and reads its arrays of records.
 * Both reference readers end in Resolve, which asks the loader for the path and then applies the
 * type check passed in by the header's templates. Errors carry the place of the field, built up
 * through nested records and array elements.
 */
#include "platform/engine/resources/asset_reader.hpp"

#include <fmt/format.h>

#include "platform/engine/resources/resource_loader.hpp"
#include "platform/settings/json_node.hpp"

namespace engine {

using Json = nlohmann::json;
using settings::Element;
using settings::FailAt;
using settings::ToArray;
using settings::ToText;

AssetReader::AssetReader(const settings::JsonNode& node, Resources& resources, std::string where)
    : FieldReader(node, std::move(where)), resources_(resources) {}

std::shared_ptr<Asset> AssetReader::ReadReference(std::string_view field, AssetCheck accepts) {
  if (!Take(field)) return nullptr;
  const std::string where = Where(field);
  return Resolve(where, ToText(node_.At(field), where, "a resource path"), accepts);
}

bool AssetReader::ReadReferences(std::string_view field, AssetCheck accepts,
                                 std::vector<std::shared_ptr<Asset>>& found) {
  if (!Take(field)) return false;
  const std::string where = Where(field);
  const Json& paths = ToArray(node_.At(field), where);
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string element = Element(where, i);
    // The header's Read passes a temporary list here, so a bad element leaves the asset's own list
    // untouched.
    found.push_back(Resolve(element, ToText(paths[i], element, "a resource path"), accepts));
  }
  return true;
}

bool AssetReader::ForEachRecord(std::string_view field, const std::function<void(AssetReader&)>& readRecord) {
  return ForEachObject(field, [&](const settings::JsonNode& node, const std::string& where) {
    AssetReader in(node, resources_, where + ".");
    readRecord(in);
    // Must follow readRecord, since a field counts as unread until a Read has asked for it.
    in.RejectUnreadFields();
  });
}

std::shared_ptr<Asset> AssetReader::Resolve(const std::string& where, const std::string& path,
                                            AssetCheck accepts) const {
  std::string problem;
  std::shared_ptr<Asset> asset = resources_.Lookup(path, problem);
  // FailAt must not return, because the next check dereferences the asset.
  if (!asset) FailAt(where, problem.empty() ? fmt::format("resource \"{}\" could not be loaded", path) : problem);
  if (!accepts(*asset)) FailAt(where, fmt::format("resource \"{}\" is not of the kind this field holds", path));
  return asset;
}

}  // namespace engine
