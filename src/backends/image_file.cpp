/*
 * Checks that a picture's size and byte count agree, picks the encoder by the name's ending and
 * turns a failure into a message. Nothing is opened until both checks have passed.
 */
#include "backends/image_file.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace backends {

namespace {

// Ignores the case of `text` but not of `ending`, which must be given in lower case: "A.PNG"
// matches ".png".
bool EndsWith(const std::string& text, const std::string& ending) {
  // Keeps the subtraction below from wrapping around.
  if (text.size() < ending.size()) return false;
  for (size_t i = 0; i < ending.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - ending.size() + i])) != ending[i])
      return false;
  return true;
}

bool WritePpm(const std::string& path, const RgbImage& image) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(image.pixels.data()),
            static_cast<std::streamsize>(image.pixels.size()));
  // Flushing pushes out buffered bytes, so a full disk shows up here. A failed open also ends as
  // false, because the stream stays in its failed state.
  return static_cast<bool>(out.flush());
}

}  // namespace

bool WriteImageFile(const std::string& path, const RgbImage& image, std::string& error) {
  // Rows have no padding: 4x2 needs 24 bytes.
  const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3;
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
    error = "cannot write '" + path + "': the picture is " + std::to_string(image.width) + "x" +
            std::to_string(image.height) + " with " + std::to_string(image.pixels.size()) + " bytes";
    return false;
  }
  bool written = false;
  // Cleared so that an earlier call's error is not given as the reason.
  errno = 0;
  if (EndsWith(path, ".png")) {
    written =
        stbi_write_png(path.c_str(), image.width, image.height, 3, image.pixels.data(), image.width * 3) != 0;
  } else if (EndsWith(path, ".ppm")) {
    written = WritePpm(path, image);
  } else {
    error = "cannot write '" + path + "': the name must end in .png or .ppm";
    return false;
  }
  if (!written)
    error = "cannot write '" + path + "'" +
            (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
  return written;
}

}  // namespace backends
