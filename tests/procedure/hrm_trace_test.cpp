#include <gtest/gtest.h>

#include <cstring>

#include "platform/engine/engine.h"
#include "platform/render/line_renderer.h"
#include "procedure/framework/hrm_trace.h"

namespace {

// Every point of the trace, every frame, is the beat's wave where that point
// stands: through the phases that put points before the beat's start, past the
// phase's wrap at 1000, and for point counts that fill no even groups.
TEST(HRMTraceTest, EveryPointFollowsTheWaveAtItsPlaceAcrossTheMonitor) {
  for (int count : {2, 7, 60, 61}) {
    SCOPED_TRACE(count);
    World world;
    GameObject* monitor = world.CreateObject("monitor");
    auto* line = monitor->AddComponent<LineRenderer>();
    auto* trace = monitor->AddComponent<HRMTrace>();
    trace->points = count;
    trace->beatsPerSecond = 450;  // 7.5 beats a frame: past 1000 in about 130 frames
    trace->size = {240, 150};
    float phase = 0;
    int wrong = 0;
    for (int frame = 0; frame < 200; ++frame) {
      world.Frame(1.0 / 60);
      // Its first frame moves it twice: once as it starts, once in its update.
      for (int advance = frame == 0 ? 2 : 1; advance > 0; --advance) {
        phase += Time::deltaTime() * trace->beatsPerSecond;
        if (phase > 1000) phase -= 1000;
      }
      ASSERT_EQ(line->positionCount(), count);
      for (int i = 0; i < count; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(count - 1);
        const Vec3 want{(u - 0.5f) * trace->size.x,
                        (HRMTrace::Wave(phase - u * trace->beatsAcross) - 0.3f) * trace->size.y * 0.7f, 0};
        const Vec3 got = line->GetPosition(i);
        if (std::memcmp(&want, &got, sizeof(Vec3)) != 0 && wrong++ == 0)
          ADD_FAILURE() << "frame " << frame << " point " << i << ": " << got.x << ", " << got.y << " instead of "
                        << want.x << ", " << want.y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// A trace taken off the monitor leaves its last picture on the line.
TEST(HRMTraceTest, TheLineKeepsTheLastTraceOnceTheTraceIsGone) {
  World world;
  GameObject* monitor = world.CreateObject("monitor");
  auto* line = monitor->AddComponent<LineRenderer>();
  auto* trace = monitor->AddComponent<HRMTrace>();
  trace->points = 5;
  float phase = 0;
  for (int frame = 0; frame < 4; ++frame) {
    if (frame == 3) Destroy(trace);  // its last update still runs that frame
    world.Frame(1.0 / 60);
    for (int advance = frame == 0 ? 2 : 1; advance > 0; --advance) phase += Time::deltaTime() * 1.3f;
  }
  world.Frame(1.0 / 60);
  EXPECT_EQ(monitor->GetComponent<HRMTrace>(), nullptr);
  for (int i = 0; i < 5; ++i) {
    const float u = static_cast<float>(i) / 4;
    EXPECT_FLOAT_EQ(line->GetPosition(i).y, (HRMTrace::Wave(phase - u * 2.5f) - 0.3f) * 150 * 0.7f) << i;
  }
}

}  // namespace
