/*
 * Checks the easing curves as plain functions of a curve and a progress value, then the lookup
 * between curves and names. Several loops walk the curves by number and so rely on the layout of
 * Ease: numbers run from 0 to kCount - 1, and from InQuad on come groups of three, in, out and
 * in-out. No world or clock is needed; the name test alone uses the shared log and empties it
 * before reading.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/log.h"
#include "platform/tween/easing.h"

namespace {

Ease At(int i) { return static_cast<Ease>(i); }

TEST(Easing, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (int i = 0; i < Easing::kCount; ++i) {
    SCOPED_TRACE(Easing::Name(At(i)));
    EXPECT_EQ(Easing::Evaluate(At(i), 0.0f), 0.0f);
    // Compared exactly, since near is not enough: plain 2^(10t - 10), for one, gives 1/1024 at 0
    // and not 0, so such a curve must treat its ends apart.
    EXPECT_EQ(Easing::Evaluate(At(i), 1.0f), 1.0f);
    // Out-of-range progress is held at the ends.
    EXPECT_EQ(Easing::Evaluate(At(i), -0.5f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(At(i), 1.5f), 1.0f);
  }
}

TEST(Easing, EachInCurveMirrorsItsOutCurveAndInOutCrossesTheMiddle) {
  // In(t) = 1 - Out(1 - t) holds for the whole family; a wrong constant or sign breaks it.
  for (int i = static_cast<int>(Ease::InQuad); i < Easing::kCount; i += 3) {
    // A new curve after InQuad has to bring its whole group in this order; otherwise the pairs
    // shift and i + 2 can run past kCount.
    const Ease in = At(i), out = At(i + 1), inOut = At(i + 2);
    SCOPED_TRACE(Easing::Name(in));
    for (float t : {0.1f, 0.25f, 0.4f, 0.6f, 0.9f})
      EXPECT_NEAR(Easing::Evaluate(in, t), 1 - Easing::Evaluate(out, 1 - t), 1e-5);
    EXPECT_NEAR(Easing::Evaluate(inOut, 0.5f), 0.5f, 1e-5);
  }
}

TEST(Easing, KnownPointsOfTheCurves) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Worked from the usual formulas: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, OutQuint at 0.5 is
  // 1 - 0.5^5 = 0.96875, and InBounce at 0.5 is 1 - 0.765625 = 0.234375, the mirror of OutBounce.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 0.13397460f},
      {Ease::InBack, 0.5f, -0.08769750f},
      {Ease::OutBack, 0.5f, 1.08769750f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5) << Easing::Name(c.ease);
}

TEST(Easing, BackOvershootsElasticRingsAndBounceStaysInRange) {
  float outBackMax = 0, inBackMin = 1, bounceMin = 1, bounceMax = 0, elasticMax = 0;
  for (int n = 1; n < 100; ++n) {
    const float t = n / 100.0f;
    outBackMax = std::max(outBackMax, Easing::Evaluate(Ease::OutBack, t));
    inBackMin = std::min(inBackMin, Easing::Evaluate(Ease::InBack, t));
    elasticMax = std::max(elasticMax, Easing::Evaluate(Ease::OutElastic, t));
    for (Ease b : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
      bounceMin = std::min(bounceMin, Easing::Evaluate(b, t));
      bounceMax = std::max(bounceMax, Easing::Evaluate(b, t));
    }
  }
  // The limits lie inside the real peaks, roughly 1.1, -0.1 and 1.37, so the samples need not hit
  // a peak exactly.
  EXPECT_GT(outBackMax, 1.05f);
  EXPECT_LT(inBackMin, -0.05f);
  EXPECT_GT(elasticMax, 1.2f);
  EXPECT_GE(bounceMin, 0.0f);
  EXPECT_LE(bounceMax, 1.0f);
}

TEST(Easing, TheSteadyCurvesNeverGoBack) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
                 Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint,
                 Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InExpo, Ease::OutExpo, Ease::InOutExpo,
                 Ease::InCirc, Ease::OutCirc, Ease::InOutCirc}) {
    float previous = 0;
    for (int n = 1; n <= 200; ++n) {
      const float v = Easing::Evaluate(e, n / 200.0f);
      // Equal neighbours pass, since a flat stretch can round to the same float.
      ASSERT_GE(v, previous) << Easing::Name(e) << " at " << n / 200.0f;
      previous = v;
    }
  }
}

TEST(Easing, NamesLookUpBothWaysAndAnUnknownNameFallsBackToLinearWithAMessage) {
  for (int i = 0; i < Easing::kCount; ++i) {
    // Linear is also the starting value, so for that curve the result of Find carries the test.
    Ease found = Ease::Linear;
    ASSERT_TRUE(Easing::Find(Easing::Name(At(i)), found)) << Easing::Name(At(i));
    EXPECT_EQ(found, At(i));
  }
  Ease e = Ease::Linear;
  EXPECT_TRUE(Easing::Find("EASEOUTBACK", e));
  EXPECT_EQ(e, Ease::OutBack);
  EXPECT_EQ(Easing::FromName("easeInOutSine"), Ease::InOutSine);

  Log::SetEcho(false);
  Log::ClearLines();
  EXPECT_FALSE(Easing::Find("wobble", e));
  EXPECT_EQ(Easing::FromName("wobble"), Ease::Linear);
  EXPECT_TRUE(Log::Contains("easing \"wobble\" does not exist"));
}

}  // namespace
