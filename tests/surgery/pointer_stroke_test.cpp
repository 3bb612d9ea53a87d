// One finger's stroke in world space.
#include "platform/input/input.h"
#include "surgery/pointer_stroke.h"
#include "surgery_test_support.h"

namespace surgery_test {
namespace {

class Stroke : public KitTest {
 protected:
  // Runs a frame and reads the stroke, as a behaviour does in its Update.
  PointerStroke::Phase Read() {
    Frame();
    return stroke.Update();
  }
  PointerStroke stroke;
};

TEST_F(Stroke, a_stroke_begins_moves_holds_and_ends_with_world_points_at_depth_10) {
  using P = PointerStroke::Phase;
  EXPECT_EQ(Read(), P::None);
  Press({1, 2, 0});
  EXPECT_EQ(Read(), P::Began);
  EXPECT_TRUE(stroke.down());
  EXPECT_NEAR(stroke.point().x, 1, 1e-4);
  EXPECT_NEAR(stroke.point().y, 2, 1e-4);
  EXPECT_NEAR(stroke.point().z, 0, 1e-4);  // the camera stands at -10
  MoveTo({1, -1, 0});
  EXPECT_EQ(Read(), P::Moved);
  EXPECT_NEAR(stroke.point().y, -1, 1e-4);
  EXPECT_NEAR(stroke.start().y, 2, 1e-4);
  EXPECT_EQ(Read(), P::Held);
  EXPECT_TRUE(stroke.down());
  EXPECT_FALSE(PointerLifted());
  Release();
  EXPECT_EQ(Read(), P::Ended);
  EXPECT_TRUE(PointerLifted());
  EXPECT_FALSE(stroke.down());
  EXPECT_EQ(Read(), P::None);
}

TEST_F(Stroke, a_second_finger_is_not_followed) {
  const bool multiTouch = Input::multiTouchEnabled();
  Input::SetMultiTouchEnabled(true);  // both fingers are seen; the stroke still follows the first
  input_.FingerDown(1, ScreenOf({0, 0, 0}));
  Read();
  input_.FingerDown(2, ScreenOf({3, 3, 0}));
  Read();
  input_.FingerMove(2, ScreenOf({4, 4, 0}));
  Read();
  Input::SetMultiTouchEnabled(multiTouch);
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_NEAR(stroke.point().x, 0, 1e-4);
  EXPECT_EQ(stroke.phase(), PointerStroke::Phase::Held);
}

}  // namespace
}  // namespace surgery_test
