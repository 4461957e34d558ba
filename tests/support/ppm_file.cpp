/*
 * Parses the text header with stream extraction and then takes all pixels in one read, giving back
 * an empty image as soon as either step fails.
 */
#include "support/ppm_file.hpp"

#include <fstream>
#include <string>

namespace test_support {

PpmImage ReadPpm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  if (!in || magic != "P6" || width <= 0 || height <= 0 || maximum != 255) return {};
  in.get();  // the one whitespace byte before the pixels
  // Three bytes a pixel, so 4 by 2 needs 24.
  std::vector<unsigned char> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
  return {width, height, std::move(bytes)};
}

}  // namespace test_support
