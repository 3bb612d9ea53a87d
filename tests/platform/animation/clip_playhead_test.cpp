/*
 * Drives a playhead over short clips and checks the time it shows, whether it has finished and
 * which events each step passes. The tables share one order of calls: build a clip, Start the head
 * on it, Advance by elapsed seconds, then read the results. Events are named after their times, so
 * a fired sequence compares as one string.
 */
#include "platform/animation/clip_playhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

AnimationClip Clip(WrapMode wrap, float length, std::vector<float> eventTimes) {
  AnimationClip c;
  c.name = "c";
  c.wrap = wrap;
  c.length = length;
  // The time is cut to four characters, so 0.5 prints as 0.500000 and gives e0.50.
  for (float t : eventTimes) c.events.push_back({t, "e" + std::to_string(t).substr(0, 4), {}});
  return c;
}

std::string Fired(const std::vector<const AnimationEvent*>& passed) {
  std::string s;
  for (const AnimationEvent* e : passed) s += (s.empty() ? "" : " ") + e->method;
  return s;
}

struct WrapCase {
  WrapMode wrap;
  double elapsed;
  float shown;
  bool finished;
};

TEST(ClipPlayhead, ShowsTheTimeEachWrapModeGives) {
  // The clip lasts 1 s. At 3.75 a loop shows 0.75; ping-pong at 3.5 is halfway through its fourth
  // pass, which runs backwards, so it shows 0.5.
  const WrapCase cases[] = {
      {WrapMode::Once, 0.25, 0.25f, false},    {WrapMode::Once, 1.0, 1.0f, true},
      {WrapMode::Once, 3.5, 1.0f, true},       {WrapMode::Loop, 0.25, 0.25f, false},
      {WrapMode::Loop, 1.25, 0.25f, false},    {WrapMode::Loop, 3.75, 0.75f, false},
      {WrapMode::PingPong, 0.25, 0.25f, false}, {WrapMode::PingPong, 1.25, 0.75f, false},
      {WrapMode::PingPong, 2.25, 0.25f, false}, {WrapMode::PingPong, 3.5, 0.5f, false},
  };
  for (const WrapCase& c : cases) {
    AnimationClip clip = Clip(c.wrap, 1, {});
    ClipPlayhead head;
    head.Start(clip);
    std::vector<const AnimationEvent*> passed;
    head.Advance(c.elapsed, passed);
    EXPECT_NEAR(head.sampleTime(), c.shown, 1e-5f) << static_cast<int>(c.wrap) << " at " << c.elapsed;
    EXPECT_EQ(head.finished(), c.finished) << static_cast<int>(c.wrap) << " at " << c.elapsed;
  }
}

struct EventCase {
  const char* label;
  WrapMode wrap;
  std::vector<float> events;
  double span;
  const char* fired;
};

// Each event once per pass through its time, in order, whether the time
// comes in small frames or in one jump.
TEST(ClipPlayhead, FiresEachEventOncePerPassInOrderAlsoAcrossLongFrames) {
  const EventCase cases[] = {
      {"once", WrapMode::Once, {0, 0.5f, 1}, 5, "e0.00 e0.50 e1.00"},
      {"loop", WrapMode::Loop, {0, 0.5f, 1}, 2.6, "e0.00 e0.50 e1.00 e0.00 e0.50 e1.00 e0.00 e0.50"},
      {"pingPong turns once at each end", WrapMode::PingPong, {0, 0.25f, 1}, 3.1,
       "e0.00 e0.25 e1.00 e0.25 e0.00 e0.25 e1.00"},
  };
  for (const EventCase& c : cases) {
    AnimationClip clip = Clip(c.wrap, 1, c.events);
    // The last frame size is the whole span, which makes a single Advance cross every pass.
    for (double frame : {1.0 / 60, 0.3, c.span}) {
      ClipPlayhead head;
      head.Start(clip);
      std::vector<const AnimationEvent*> passed;
      std::string all;
      // The margin keeps rounding in the summed time from adding a sliver of an extra frame.
      for (double t = 0; t < c.span - 1e-9; t += frame) {
        head.Advance(std::min(frame, c.span - t), passed);
        // Advance must replace the contents of passed; leftovers would be counted again here.
        const std::string now = Fired(passed);
        if (!now.empty()) all += (all.empty() ? "" : " ") + now;
      }
      EXPECT_EQ(all, c.fired) << c.label << ", frames of " << frame << " s";
    }
  }
}

TEST(ClipPlayhead, AClipOfNoLengthFiresItsEventsOnceAndEnds) {
  // A length of 0 leaves no period to wrap by, so even Loop has to finish.
  AnimationClip clip = Clip(WrapMode::Loop, 0, {0});
  ClipPlayhead head;
  head.Start(clip);
  std::vector<const AnimationEvent*> passed;
  head.Advance(0.1, passed);
  EXPECT_EQ(Fired(passed), "e0.00");
  EXPECT_TRUE(head.finished());
  head.Advance(0.1, passed);
  EXPECT_TRUE(passed.empty());
}

}  // namespace
