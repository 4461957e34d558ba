#pragma once
// A ring of at most `capacity` items, its storage made once: a new item past the cap takes the
// oldest one's place, so whatever keeps adding (smoke, skid marks) holds a fixed amount of memory.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class FixedRing {
 public:
  explicit FixedRing(size_t capacity = 0) : items_(capacity) {}

  size_t capacity() const { return items_.size(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Adds `item` as the newest; a ring of capacity 0 keeps nothing.
  void Push(const T& item) {
    if (items_.empty()) return;
    if (size_ < items_.size()) {
      items_[(first_ + size_) % items_.size()] = item;
      ++size_;
    } else {
      items_[first_] = item;
      first_ = (first_ + 1) % items_.size();
    }
  }
  // 0 is the oldest kept, size() - 1 the newest.
  const T& operator[](size_t i) const { return items_[(first_ + i) % items_.size()]; }
  void Clear() { first_ = size_ = 0; }

 private:
  std::vector<T> items_;
  size_t first_ = 0;
  size_t size_ = 0;
};

}  // namespace engine
