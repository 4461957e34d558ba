#pragma once
// Multicast events. Handlers run synchronously in subscription order. A handler may subscribe or
// unsubscribe (itself or others) while the event is being raised: a handler added during a raise
// first runs on the next raise, and a handler removed during a raise is not called again, not
// even later in the same raise. Raising an event with no subscribers is fine.
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription; 0 is never used.
using SubscriptionId = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriptionId Subscribe(Handler handler) { return Add(std::move(handler), Key{}); }

  // Member-function subscription, removable with the same (object, method) pair.
  template <class T>
  SubscriptionId Subscribe(T* object, void (T::*method)(Args...)) {
    return Add([object, method](Args... args) { (object->*method)(args...); }, MakeKey(object, method));
  }

  void Unsubscribe(SubscriptionId id) {
    if (id == 0) return;
    for (auto* list : {&slots_, &pending_})
      for (auto& slot : *list)
        if (slot.id == id && !slot.removed) {
          Remove(slot);
          return;
        }
  }

  // Removes the most recent live subscription of (object, method), as `-=` would.
  template <class T>
  void Unsubscribe(T* object, void (T::*method)(Args...)) {
    const Key key = MakeKey(object, method);
    for (auto* list : {&pending_, &slots_})
      for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (!it->removed && it->key == key) {
          Remove(*it);
          return;
        }
  }

  bool HasSubscribers() const { return live_ > 0; }
  size_t SubscriberCount() const { return live_; }

  void Raise(Args... args) {
    ++depth_;
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
      if (slots_[i].removed) continue;
      // slots_ never grows while raising (new handlers wait in pending_), so this stays valid.
      slots_[i].handler(args...);
    }
    if (--depth_ == 0) Settle();
  }
  void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

  void Clear() {
    for (auto* list : {&slots_, &pending_})
      for (auto& slot : *list) slot.removed = true;
    live_ = 0;
    if (depth_ == 0) Settle();
  }

 private:
  struct Key {
    const void* object = nullptr;
    unsigned char method[16] = {};
    bool operator==(const Key& o) const {
      return object == o.object && std::memcmp(method, o.method, sizeof method) == 0;
    }
  };
  struct Slot {
    SubscriptionId id;
    Handler handler;
    Key key;
    bool removed = false;
  };

  template <class T, class M>
  static Key MakeKey(T* object, M method) {
    static_assert(sizeof(M) <= sizeof(Key::method), "member pointer too large");
    Key key;
    key.object = object;
    std::memcpy(key.method, &method, sizeof(M));
    return key;
  }

  SubscriptionId Add(Handler handler, Key key) {
    const SubscriptionId id = ++nextId_;
    (depth_ > 0 ? pending_ : slots_).push_back(Slot{id, std::move(handler), key});
    ++live_;
    return id;
  }

  void Remove(Slot& slot) {
    slot.removed = true;
    --live_;
    if (depth_ == 0) Settle();
  }

  void Settle() {
    std::erase_if(slots_, [](const Slot& s) { return s.removed; });
    for (auto& slot : pending_)
      if (!slot.removed) slots_.push_back(std::move(slot));
    pending_.clear();
  }

  std::vector<Slot> slots_;
  std::vector<Slot> pending_;
  SubscriptionId nextId_ = 0;
  size_t live_ = 0;
  int depth_ = 0;
};

}  // namespace engine
