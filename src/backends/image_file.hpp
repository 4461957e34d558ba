#pragma once
// Writes an RGB picture to a file: PNG when the name ends in .png, PPM (P6) when it ends in .ppm.
#include <cstdint>
#include <string>
#include <vector>

namespace backends {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows from the top, three bytes a pixel
};

// False with `error` naming the file and the reason when it cannot be written.
bool WriteImageFile(const std::string& path, const RgbImage& image, std::string& error);

}  // namespace backends
