// Numbers drawn from a range: the one documented rule, so that a seed draws alike in every build.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "game/game.h"

namespace zelt {
namespace {

// The engine's first two outputs from its default seed are 3499211612 and 581869302.
TEST(DrawInRange, TakesTheRemainderOfTheFirstOutputBelowTheCutOff) {
  struct Case {
    int a, b, expected;
  };
  const Case cases[] = {
      {0, 9, 2},                    // 3499211612 mod 10
      {1, 6, 3},                    // 1 + 3499211612 mod 6
      {-5, 5, 1},                   // -5 + 3499211612 mod 11
      {4, 4, 4},                    // one number: no output is used
      {7, 3, 7},                    // an empty range gives its start
      {0, 2147483647, 1351727964},  // 2^31 numbers divide the outputs evenly: none is passed over
  };
  for (const Case& c : cases) {
    std::mt19937 engine;
    EXPECT_EQ(DrawInRange(engine, c.a, c.b), c.expected) << c.a << ".." << c.b;
  }
  std::mt19937 engine;
  // 2^31 + 1 numbers: outputs from 2^31 + 1 up are passed over, the first among them.
  EXPECT_EQ(DrawInRange(engine, -1, 2147483647), 581869302 - 1);
  std::mt19937 whole;
  EXPECT_EQ(DrawInRange(whole, -2147483647 - 1, 2147483647), static_cast<int>(3499211612u - 2147483648u));
}

TEST(DrawInRange, EveryNumberOfTheRangeIsAsLikely) {
  std::mt19937 engine(20261213);
  std::array<int, 7> seen{};
  constexpr int kDraws = 70000;
  for (int i = 0; i < kDraws; ++i) {
    const int r = DrawInRange(engine, 3, 9);
    ASSERT_GE(r, 3);
    ASSERT_LE(r, 9);
    ++seen[static_cast<std::size_t>(r - 3)];
  }
  // 10000 each; five standard deviations (about 460) either side.
  for (int s : seen) EXPECT_NEAR(s, kDraws / 7, 460);
}

}  // namespace
}  // namespace zelt
