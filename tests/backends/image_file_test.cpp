/*
 * Writes a tiny image to a scratch directory and reads the raw bytes back, then checks that bad
 * requests fail with a message naming the path and the reason.
 */
#include "backends/image_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class ImageFile : public ::testing::Test {
 protected:
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Declared before dir, which refers to a path inside it; members are built in this order.
  const test_support::TempDir scratch{"sideways-image"};
  const fs::path& dir = scratch.path();
  // Two by one: a red pixel, then a blue one.
  const backends::RgbImage image{2, 1, {255, 0, 0, 0, 0, 255}};
};

TEST_F(ImageFile, WritesPpmAndPngByTheName) {
  std::string error;
  ASSERT_TRUE(backends::WriteImageFile((dir / "shot.ppm").string(), image, error)) << error;
  // The length is given because the pixels contain zero bytes, which would end a plain literal
  // early: 11 bytes of header and 6 of pixels make 17.
  EXPECT_EQ(Read(dir / "shot.ppm"), std::string("P6\n2 1\n255\n\xff\0\0\0\0\xff", 17));

  // The upper-case ending shows that the format is chosen without regard to case.
  ASSERT_TRUE(backends::WriteImageFile((dir / "shot.PNG").string(), image, error)) << error;
  EXPECT_EQ(Read(dir / "shot.PNG").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(ImageFile, RefusesWhatItCannotWriteWithThePath) {
  struct Case {
    std::string path;
    backends::RgbImage image;
    const char* says;
  };
  // The last case claims 2x2 pixels, which need 12 bytes, but carries only 3.
  const Case cases[] = {
      {(dir / "shot.jpg").string(), image, "must end in .png or .ppm"},
      {(dir / "missing" / "shot.ppm").string(), image, "cannot write"},
      {(dir / "missing" / "shot.png").string(), image, "cannot write"},
      {(dir / "short.ppm").string(), {2, 2, {1, 2, 3}}, "2x2 with 3 bytes"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(backends::WriteImageFile(c.path, c.image, error)) << c.path;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
