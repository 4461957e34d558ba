#pragma once
// A scratch asset folder for loader tests: settings files are written into it by resource path and
// it is removed, with everything in it, when the test ends.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.hpp"

namespace engine {

class AssetFolder {
 public:
  AssetFolder() { std::filesystem::create_directory(path()); }

  // The asset folder itself; its parent is scratch space outside it.
  std::filesystem::path path() const { return root_.path() / "assets"; }
  std::filesystem::path outside() const { return root_.path(); }

  // Writes `text` as the file of the resource at `resourcePath`, returning the file's path.
  std::string Write(const std::string& resourcePath, const std::string& text) const {
    const std::filesystem::path file = path() / (resourcePath + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }

 private:
  test_support::TempDir root_{"sideways-assets"};
};

}  // namespace engine
