#pragma once
// Scratch folders and whole-file reads and writes for the preference tests.
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.hpp"

namespace engine {

// Scratch folders named for the preference tests.
class TempDir : public test_support::TempDir {
 public:
  TempDir() : test_support::TempDir("sideways-prefs") {}
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace engine
