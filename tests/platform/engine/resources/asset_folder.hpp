#pragma once
// A scratch asset folder for loader tests: settings files are written into it by resource path and
// it is removed, with everything in it, when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace engine {

class AssetFolder {
 public:
  AssetFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sideways-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    root_ = pattern;
    std::filesystem::create_directory(path());
  }
  ~AssetFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;

  // The asset folder itself; its parent is scratch space outside it.
  std::filesystem::path path() const { return root_ / "assets"; }
  std::filesystem::path outside() const { return root_; }

  // Writes `text` as the file of the resource at `resourcePath`, returning the file's path.
  std::string Write(const std::string& resourcePath, const std::string& text) const {
    const std::filesystem::path file = path() / (resourcePath + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }

 private:
  std::filesystem::path root_;
};

}  // namespace engine
