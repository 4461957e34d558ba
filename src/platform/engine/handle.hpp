#pragma once
// Weak references between scene objects and components. A handle reads empty once its target has
// been destroyed, so a cached reference can be tested and looked up again instead of dangling.
#include <cassert>
#include <cstddef>
#include <memory>

#include "platform/engine/base_object.hpp"

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Reset(target); }

  template <class U>
  Handle(const Handle<U>& other) : weak_(other.weak_), raw_(other.raw_) {}

  Handle& operator=(T* target) {
    Reset(target);
    return *this;
  }

  // The target, or nullptr once it has been destroyed (or when none was set).
  T* get() const { return raw_ != nullptr && !weak_.expired() ? raw_ : nullptr; }
  // Reaching through an empty handle is a bug at the caller: test the handle (or get()) first.
  T* operator->() const {
    assert(get() != nullptr && "Handle used after its target was destroyed");
    return get();
  }
  T& operator*() const {
    assert(get() != nullptr && "Handle used after its target was destroyed");
    return *get();
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  void Reset(T* target = nullptr) {
    raw_ = target;
    weak_ = target ? std::weak_ptr<const Object>(static_cast<const Object*>(target)->weak_from_this())
                   : std::weak_ptr<const Object>();
  }

 private:
  template <class U>
  friend class Handle;
  std::weak_ptr<const Object> weak_;
  T* raw_ = nullptr;
};

}  // namespace engine
