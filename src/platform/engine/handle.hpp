#pragma once
// Weak references between scene objects and components. A handle reads empty once its target has
// been destroyed, so a cached reference can be tested and looked up again instead of dangling.
#include <cstddef>
#include <memory>

#include "platform/engine/base_object.hpp"
#include "platform/engine/log.hpp"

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
  // Every build stops there with an error line rather than run on through a null pointer.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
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
  // The test get() makes anyway; the stop is out of line, so a live handle pays one branch.
  T* Checked() const {
    T* target = get();
    if (target == nullptr) [[unlikely]]
      LogErrorAndAbort("Handle used after its target was destroyed");
    return target;
  }
  std::weak_ptr<const Object> weak_;
  T* raw_ = nullptr;
};

}  // namespace engine
