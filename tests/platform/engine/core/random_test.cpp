#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/engine/engine.hpp"

namespace {

// The first draws of an engine started from `seed` (what `--seed` sets for a run).
std::vector<uint64_t> FirstDraws(uint64_t seed) {
  engine::EngineOptions options;
  options.seed = seed;
  engine::Engine e(std::move(options));
  std::vector<uint64_t> draws;
  for (int i = 0; i < 4; ++i) draws.push_back(e.random().NextU64());
  return draws;
}

TEST(EngineSeed, OneSeedDrawsTheSameNumbersEveryRunAndAnotherSeedOthers) {
  EXPECT_EQ(FirstDraws(7), FirstDraws(7));
  EXPECT_NE(FirstDraws(7), FirstDraws(8));
}

}  // namespace
