#pragma once
// The resource loader: hands out assets by resource path, without the caller naming a type (the
// caller casts what it gets). An asset comes from one of three places, tried in this order:
//   1. one registered in code by a content builder (a car template, a sound clip);
//   2. one built on first request by a factory registered in code;
//   3. the settings file <asset folder>/<path>.json, whose "type" field names a type registered
//      with its parse function (see asset_reader.hpp).
// A loaded asset is kept for the rest of the run; a failed load is not, so it is tried again.
//
// The asset folder is SIDEWAYS_ASSET_DIR from the build, unless the environment variable
// SIDEWAYS_ASSETS names another one; tests set it directly.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/asset.hpp"
#include "platform/engine/module.hpp"
#include "platform/engine/resources/asset_reader.hpp"

namespace engine {

class Engine;

class Resources final : public Module {
 public:
  using Factory = std::function<std::shared_ptr<Asset>()>;

  explicit Resources(Engine& engine);

  // Registration replaces whatever was registered at the path before. A path that is not a
  // resource path, or an empty asset, is refused with an error.
  void Register(const std::string& path, std::shared_ptr<Asset> asset);
  void RegisterFactory(const std::string& path, Factory factory);
  void RegisterType(const std::string& typeName, AssetParser parse);

  // The asset at `path`, or null after one error saying why (nothing there, a path that could
  // leave the asset folder, or the file and field that spoiled its file).
  std::shared_ptr<Asset> Load(std::string_view path);

  // How often the resource path `path` was asked for, by Load or by a reference in a settings file.
  size_t RequestCount(std::string_view path) const;

  // The class-wide cache of one class (the asset behind a settings class's Instance). It lives in
  // this module, so it lasts one run: every new engine starts with every class cache empty.
  std::shared_ptr<const Asset>& ClassCache(std::type_index type) { return classCaches_[type]; }

  const std::filesystem::path& assetDirectory() const { return assetDirectory_; }
  // Applies to loads from now on; assets already loaded stay.
  void SetAssetDirectory(std::filesystem::path directory) { assetDirectory_ = std::move(directory); }

 private:
  friend class AssetReader;

  // The asset at `path`, or null with `problem` saying why. A broken file has already been
  // reported with its own file and field; `problem` stays empty then.
  std::shared_ptr<Asset> Lookup(std::string_view path, std::string& problem);
  bool CheckRegistration(const std::string& path, bool hasContent) const;

  std::filesystem::path assetDirectory_;
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets_;
  std::map<std::string, Factory, std::less<>> factories_;
  AssetTypes types_;
  std::map<std::string, size_t, std::less<>> requests_;
  std::set<std::string, std::less<>> loading_;  // files being parsed, to stop reference cycles
  std::unordered_map<std::type_index, std::shared_ptr<const Asset>> classCaches_;
};

}  // namespace engine
