/*
 * Turns the text of one settings file into an asset. Load parses the JSON, ParserFor picks the
 * parse function its "type" field names, and that function pulls the fields out through an
 * AssetReader, whose references may load further files through the same Resources. JSON and field
 * errors travel as exceptions and end here as one logged line and a null result.
 */
#include "platform/engine/resources/asset_file.hpp"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/settings/json_node.hpp"

namespace engine {
namespace {

constexpr std::string_view kTypeField = "type";

// The parser the document's "type" field names.
const AssetParser& ParserFor(const nlohmann::json& document, const AssetTypes& types) {
  // Load checks for an object first: on other values find returns end too, and the error would
  // call the field missing instead of naming the wrong kind.
  const auto type = document.find(kTypeField);
  if (type == document.end()) throw settings::FieldError("field \"type\" is missing");
  if (!type->is_string())
    throw settings::FieldError(fmt::format("field \"type\": expected a type name (found {})", type->type_name()));
  const auto parser = types.find(type->get<std::string>());
  if (parser == types.end()) throw settings::FieldError(fmt::format("field \"type\": unknown asset type {}", type->dump()));
  return parser->second;
}

}  // namespace

std::shared_ptr<Asset> AssetFile::Load(const std::filesystem::path& file, const AssetTypes& types,
                                       Resources& resources) {
  const std::string name = fmt::format("Resources: \"{}\": ", file.string());
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log().Error(name + "cannot be opened");
    return nullptr;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    const nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_object())
      throw settings::FieldError(fmt::format("expected a JSON object at the top (found {})", document.type_name()));
    const AssetParser& parse = ParserFor(document, types);
    const settings::JsonNode node{document};
    AssetReader reader(node, resources, "");
    reader.Take(kTypeField);  // read above, by ParserFor
    std::shared_ptr<Asset> asset = parse(reader);
    // Comes after the parser, since only then is it known which fields were asked for, and before
    // the null check, so a misspelt field is reported ahead of a missing asset.
    reader.RejectUnreadFields();
    if (!asset) throw settings::FieldError("its type's parser made no asset");
    return asset;
  } catch (const nlohmann::json::parse_error& e) {
    Log().Error(name + "malformed JSON: " + e.what());
  } catch (const settings::FieldError& e) {
    Log().Error(name + e.what());
  }
  return nullptr;
}

}  // namespace engine
