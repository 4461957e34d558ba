/*
 * Finds assets by path and remembers them. Load and the references in settings files both go
 * through Lookup, which tries the finished assets, then the factories, then a JSON file; parsing
 * that file can call Lookup again for the assets it refers to. What a factory or file yields goes
 * into the finished map, so later requests share one object.
 */
#include "platform/engine/resources/resource_loader.hpp"

#include <cstdlib>
#include <system_error>

#include "platform/engine/log.hpp"
#include "platform/engine/resources/asset_file.hpp"
#include "platform/engine/resources/resource_path.hpp"

namespace engine {
namespace {

std::filesystem::path DefaultAssetDirectory() {
  const char* chosen = std::getenv("SIDEWAYS_ASSETS");
  return chosen && *chosen ? chosen : SIDEWAYS_ASSET_DIR;
}

// Paths can come from the network: control characters are masked so one cannot forge log lines.
std::string Quoted(std::string_view text) { return "\"" + MaskedForLog(text) + "\""; }

}  // namespace

Resources::Resources(Engine&) : assetDirectory_(DefaultAssetDirectory()) {}

void Resources::Register(const std::string& path, std::shared_ptr<Asset> asset) {
  if (!CheckRegistration(path, asset != nullptr)) return;
  factories_.erase(path);
  assets_[path] = std::move(asset);
}

void Resources::RegisterFactory(const std::string& path, Factory factory) {
  if (!CheckRegistration(path, factory != nullptr)) return;
  // Needed for the factory to take effect: Lookup tries finished assets first and would keep
  // handing out the old one.
  assets_.erase(path);
  factories_[path] = std::move(factory);
}

void Resources::RegisterType(const std::string& typeName, AssetParser parse) {
  types_[typeName] = std::move(parse);
}

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
  std::string problem;
  std::shared_ptr<Asset> asset = Lookup(path, problem);
  if (!asset && !problem.empty()) Log().Error("Resources: " + problem);
  return asset;
}

size_t Resources::RequestCount(std::string_view path) const {
  const auto it = requests_.find(path);
  return it == requests_.end() ? 0 : it->second;
}

std::shared_ptr<Asset> Resources::Lookup(std::string_view path, std::string& problem) {
  if (const auto why = ResourcePathProblem(path)) {
    problem = "refused the resource path " + Quoted(path) + ": " + std::string(*why);
    return nullptr;
  }
  // Counted after the path check and before the search: hits and misses count, refused paths do
  // not.
  ++requests_[std::string(path)];
  if (const auto found = assets_.find(path); found != assets_.end()) return found->second;

  const std::string key(path);
  if (const auto factory = factories_.find(path); factory != factories_.end()) {
    // A copy: the factory may register or load other assets while it runs.
    const Factory make = factory->second;
    std::shared_ptr<Asset> made = make();
    if (!made) {
      problem = "the factory for " + Quoted(path) + " made no asset";
      return nullptr;
    }
    // Erased by key, because the factory may have changed the map while it ran and the iterator
    // may no longer be valid. A factory that made nothing stays and is tried again.
    factories_.erase(key);
    return assets_[key] = std::move(made);
  }

  // The suffix is appended as text, so "Cars/v1.2" becomes "Cars/v1.2.json" and keeps its dot.
  const std::filesystem::path file = assetDirectory_ / (key + ".json");
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) {
    problem = "no asset at " + Quoted(path) + ": nothing is registered there and there is no file " +
              Quoted(file.string());
    return nullptr;
  }
  // If A refers to B and B back to A, the second lookup of A finds no finished asset, as A is
  // stored only after parsing, but finds A in this set and stops the recursion.
  if (loading_.contains(path)) {
    problem = "the file " + Quoted(file.string()) + " refers back to itself";
    return nullptr;
  }
  loading_.insert(key);
  std::shared_ptr<Asset> parsed = AssetFile::Load(file, types_, *this);
  loading_.erase(key);
  if (parsed) assets_[key] = parsed;
  return parsed;
}

bool Resources::CheckRegistration(const std::string& path, bool hasContent) const {
  if (const auto why = ResourcePathProblem(path)) {
    Log().Error("Resources: cannot register at " + Quoted(path) + ": " + std::string(*why));
    return false;
  }
  if (!hasContent) {
    Log().Error("Resources: cannot register nothing at " + Quoted(path));
    return false;
  }
  return true;
}

}  // namespace engine
