#pragma once
// Anything the resource loader can hand out by path: settings assets, templates, sound clips.
namespace engine {

class Asset {
 public:
  Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;
  virtual ~Asset() = default;
};

}  // namespace engine
