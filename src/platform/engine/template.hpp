#pragma once
// A template (a car, a row of a list, a wheel) is a named builder that fills in a fresh object.
// Copies carry the template's name, so every copy of one car answers to the same name.
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/asset.hpp"

namespace engine {

class GameObject;

class Template final : public Asset {
 public:
  using Builder = std::function<void(GameObject& root)>;
  Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  void Build(GameObject& root) const {
    if (build_) build_(root);
  }

 private:
  std::string name_;
  Builder build_;
};

}  // namespace engine
