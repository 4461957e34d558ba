#pragma once
// Inside the loader only: the JSON value an AssetReader reads, and the failure that ends a load.
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

struct AssetNode {
  const nlohmann::json& value;
};

// Thrown by a reader, caught by the file loader, which logs it with the file's name; its text
// names the field.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
