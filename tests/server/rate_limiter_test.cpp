/*
 * Checks a token bucket against times passed in by hand, so no test has to wait.
 */
#include "server/relay/rate_limiter.hpp"

#include <gtest/gtest.h>

namespace relay {
namespace {

// At 10 tokens a second one takes 100 ms. The refused call at 50 must not lose the half token
// gained.
TEST(TokenBucket, AllowsABurstThenTheSustainedRate) {
  TokenBucket bucket(10, 3, 0);
  EXPECT_TRUE(bucket.Take(0));
  EXPECT_TRUE(bucket.Take(0));
  EXPECT_TRUE(bucket.Take(0));
  EXPECT_FALSE(bucket.Take(0));
  EXPECT_FALSE(bucket.Take(50));
  EXPECT_TRUE(bucket.Take(100));
  EXPECT_FALSE(bucket.Take(100));
}

TEST(TokenBucket, IdlingNeverSavesUpMoreThanTheBurst) {
  TokenBucket bucket(10, 2, 0);
  int taken = 0;
  while (bucket.Take(60'000)) ++taken;
  EXPECT_EQ(taken, 2);
}

TEST(TokenBucket, AClockGoingBackwardsRefillsNothing) {
  TokenBucket bucket(10, 1, 1000);
  EXPECT_TRUE(bucket.Take(1000));
  EXPECT_FALSE(bucket.Take(0));
}

}  // namespace
}  // namespace relay
