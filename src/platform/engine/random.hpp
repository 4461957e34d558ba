#pragma once
// Seedable random numbers. The engine owns one generator seeded at start, so a headless run with
// the same seed draws the same numbers.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EEDu) { Seed(seed); }
  void Seed(uint64_t seed);

  uint64_t NextU64();
  // A float in [0, 1].
  float Value();
  // An int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);

 private:
  uint64_t s_[4];
};

// The forward Fisher-Yates shuffle: each position from the first swaps with one drawn uniformly from
// itself to the last. `visit` sees the item at each position just before that position's swap.
template <class T, class Visit>
void Shuffle(Random& random, std::vector<T>& items, Visit visit) {
  const int count = static_cast<int>(items.size());
  for (int i = 0; i < count; ++i) {
    visit(items[static_cast<std::size_t>(i)]);
    const int j = random.Range(i, count);
    std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
  }
}
template <class T>
void Shuffle(Random& random, std::vector<T>& items) {
  Shuffle(random, items, [](const T&) {});
}

}  // namespace engine
