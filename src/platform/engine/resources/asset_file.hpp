#pragma once
// Inside the loader only: turns one settings file into an asset.
#include <filesystem>
#include <memory>

#include "platform/engine/asset.hpp"
#include "platform/engine/resources/asset_reader.hpp"

namespace engine {

class Resources;

class AssetFile {
 public:
  // The asset the file describes: a JSON object whose "type" names one of `types`, read by that
  // type's parser. Null after one error naming the file (and the field, where one is at fault).
  static std::shared_ptr<Asset> Load(const std::filesystem::path& file, const AssetTypes& types,
                                     Resources& resources);
};

}  // namespace engine
