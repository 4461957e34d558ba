#include "platform/engine/resources/asset_reader.hpp"

#include <cmath>
#include <limits>

#include "platform/engine/resources/asset_node.hpp"
#include "platform/engine/resources/resource_loader.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

[[noreturn]] void FailAt(const std::string& where, std::string_view problem) {
  throw AssetError("field \"" + where + "\": " + std::string(problem));
}

// The value as the file spells it, cut short so a large array cannot flood the log.
std::string Shown(const Json& value) {
  constexpr size_t kMaxShown = 40;
  std::string text = value.dump();
  if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
  return text;
}

[[noreturn]] void FailKind(const std::string& where, std::string_view expected, const Json& found) {
  FailAt(where, "expected " + std::string(expected) + ", found " + Shown(found));
}

const Json& At(const AssetNode& node, std::string_view field) { return *node.value.find(field); }

// A whole number in [low, high]; fractions are refused rather than rounded.
template <class Int>
Int ToWhole(const Json& value, const std::string& where, std::string_view kind) {
  constexpr auto low = std::numeric_limits<Int>::min();
  constexpr auto high = std::numeric_limits<Int>::max();
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(high))
      FailAt(where, Shown(value) + " is outside the " + std::string(kind) + " range");
    return static_cast<Int>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (number < static_cast<int64_t>(low) || number > static_cast<int64_t>(high))
      FailAt(where, Shown(value) + " is outside the " + std::string(kind) + " range");
    return static_cast<Int>(number);
  }
  FailKind(where, "a whole number (" + std::string(kind) + ")", value);
}

std::string ToText(const Json& value, const std::string& where, std::string_view expected) {
  if (!value.is_string()) FailKind(where, expected, value);
  return value.get<std::string>();
}

const Json& ToArray(const Json& value, const std::string& where) {
  if (!value.is_array()) FailKind(where, "an array", value);
  return value;
}

std::string Element(const std::string& where, size_t index) {
  return where + "[" + std::to_string(index) + "]";
}

}  // namespace

AssetReader::AssetReader(const AssetNode& node, Resources& resources, std::string where)
    : node_(node), resources_(resources), where_(std::move(where)) {}

void AssetReader::Read(std::string_view field, int32_t& value) {
  if (Take(field)) value = ToWhole<int32_t>(At(node_, field), Where(field), "int32");
}

void AssetReader::Read(std::string_view field, uint32_t& value) {
  if (Take(field)) value = ToWhole<uint32_t>(At(node_, field), Where(field), "uint32");
}

void AssetReader::Read(std::string_view field, float& value) {
  if (!Take(field)) return;
  const Json& found = At(node_, field);
  if (!found.is_number()) FailKind(Where(field), "a number", found);
  const double number = found.get<double>();
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
    FailAt(Where(field), Shown(found) + " is outside the float range");
  value = static_cast<float>(number);
}

void AssetReader::Read(std::string_view field, bool& value) {
  if (!Take(field)) return;
  const Json& found = At(node_, field);
  if (!found.is_boolean()) FailKind(Where(field), "true or false", found);
  value = found.get<bool>();
}

void AssetReader::Read(std::string_view field, std::string& value) {
  if (Take(field)) value = ToText(At(node_, field), Where(field), "a text");
}

void AssetReader::Fail(std::string_view field, std::string_view problem) const {
  FailAt(Where(field), problem);
}

std::shared_ptr<Asset> AssetReader::ReadReference(std::string_view field, AssetCheck accepts) {
  if (!Take(field)) return nullptr;
  const std::string where = Where(field);
  return Resolve(where, ToText(At(node_, field), where, "a resource path"), accepts);
}

bool AssetReader::ReadReferences(std::string_view field, AssetCheck accepts,
                                 std::vector<std::shared_ptr<Asset>>& found) {
  if (!Take(field)) return false;
  const std::string where = Where(field);
  const Json& paths = ToArray(At(node_, field), where);
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string element = Element(where, i);
    found.push_back(Resolve(element, ToText(paths[i], element, "a resource path"), accepts));
  }
  return true;
}

bool AssetReader::ForEachRecord(std::string_view field, const std::function<void(AssetReader&)>& readRecord) {
  if (!Take(field)) return false;
  const std::string where = Where(field);
  const Json& records = ToArray(At(node_, field), where);
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string element = Element(where, i);
    if (!records[i].is_object()) FailKind(element, "an object", records[i]);
    const AssetNode node{records[i]};
    AssetReader in(node, resources_, element + ".");
    readRecord(in);
    in.RejectUnreadFields();
  }
  return true;
}

std::shared_ptr<Asset> AssetReader::Resolve(const std::string& where, const std::string& path,
                                            AssetCheck accepts) const {
  std::string problem;
  std::shared_ptr<Asset> asset = resources_.Lookup(path, problem);
  if (!asset) FailAt(where, problem.empty() ? "resource \"" + path + "\" could not be loaded" : problem);
  if (!accepts(*asset)) FailAt(where, "resource \"" + path + "\" is not of the kind this field holds");
  return asset;
}

bool AssetReader::Take(std::string_view field) {
  read_.emplace(field);
  return node_.value.contains(field);
}

void AssetReader::RejectUnreadFields() const {
  for (const auto& [name, value] : node_.value.items())
    if (!read_.contains(name)) throw AssetError("unknown field \"" + where_ + name + "\"");
}

}  // namespace engine
