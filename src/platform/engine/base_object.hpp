#pragma once
// What scene objects and components share: a name, and a place that weak handles can watch.
#include <memory>
#include <string>

namespace engine {

class Engine;
class GameObject;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // True from the Destroy call until the object is gone at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

 protected:
  std::string name_;

 private:
  friend class Engine;
  friend class GameObject;
  bool destroyPending_ = false;
};

}  // namespace engine
