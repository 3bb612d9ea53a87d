/*
 * Steps a world through frames of known length and compares the scaled clock with the unscaled
 * one, then seeds the random generator and checks the bounds and repeatability of its draws. The
 * clock tests read static Time calls that follow the fixture's world, while the random test needs
 * no world.
 */
#include "engine_test_support.h"

#include <set>

namespace engine_test {
namespace {

using Clocks = EngineTest;

TEST_F(Clocks, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
  Seconds(0.5);
  Time::SetTimeScale(0.5f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 120);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
  // 30 frames at full speed give 0.5 s and 30 at half speed add 0.25 s, so game time is 0.75 s.
  EXPECT_NEAR(Time::time(), 0.75, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-5);
  EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-5);
  EXPECT_EQ(Time::frameCount(), 60);

  Time::SetTimeScale(0);
  Frames(1);
  EXPECT_EQ(Time::deltaTime(), 0);
  EXPECT_NEAR(Time::time(), 0.75, 1e-5);
  Time::SetTimeScale(-2);
  EXPECT_EQ(Time::timeScale(), 0) << "a negative scale is held at 0";
}

TEST_F(Clocks, ALongStallDoesNotSkipTheGameAhead) {
  world.Frame(5.0);
  // One frame moves game time by at most a third of a second, but the real clocks take the full 5
  // s.
  EXPECT_NEAR(Time::deltaTime(), 1.0 / 3, 1e-5);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0, 1e-5);
}

TEST(RandomNumbers, RangesKeepTheirBoundsAndTheSameSeedRepeats) {
  Random::InitState(7);
  std::set<int> ints;
  float low = 10, high = -10;
  for (int i = 0; i < 2000; ++i) {
    const int n = Random::Range(2, 5);
    ASSERT_GE(n, 2);
    ASSERT_LT(n, 5);
    ints.insert(n);
    const float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    low = std::min(low, f);
    high = std::max(high, f);
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_EQ(ints, (std::set<int>{2, 3, 4})) << "max is never drawn, every other number is";
  EXPECT_LT(low, -0.99f);
  EXPECT_GT(high, 0.99f);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range returns its first bound.
  EXPECT_EQ(Random::Range(5, 3), 5);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);

  auto draw = [](uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000) + Random::Range(0.0f, 1.0f));
    return out;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

}  // namespace
}  // namespace engine_test
