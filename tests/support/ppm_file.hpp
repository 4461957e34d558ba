#pragma once
// The game's screenshots as the tests read them back: binary PPM (P6), 8 bits a channel.
#include <filesystem>
#include <vector>

namespace test_support {

struct PpmImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> bytes;  // red, green, blue a pixel; rows from the top
};

// Empty (width 0) when the file is missing, is not such a picture or is cut short.
PpmImage ReadPpm(const std::filesystem::path& path);

}  // namespace test_support
