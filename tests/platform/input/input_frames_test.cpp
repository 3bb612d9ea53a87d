/*
 * Checks how pointer, key and focus events sent between frames become the state that Input reports
 * during a frame. A test sends events to the module, runs a frame, and reads buttons, touches,
 * keys or the log of application calls. Press and release edges last one frame, so the number of
 * frames between the checks matters. The checks common to all pointers run over a table with one
 * entry for each way of feeding the pointer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "input_test_support.h"

namespace input_test {
namespace {

using InputFrames = InputTest;

// The same gestures for one kind of pointer, so that one test body can drive them all; the name
// labels a failure.
struct Source {
  const char* name;
  std::function<void(InputModule&, Vec2)> down, move;
  std::function<void(InputModule&)> up;
};

// A release is given no position, so the mouse and finger entries let go where Input currently
// reports the pointer. The finger must use the same device id, 77, throughout to count as one
// touch.
const Source kSources[] = {
    {"play script", [](InputModule& i, Vec2 p) { i.PointerDown(p); }, [](InputModule& i, Vec2 p) { i.PointerMove(p); },
     [](InputModule& i) { i.PointerUp(); }},
    {"mouse", [](InputModule& i, Vec2 p) { i.MouseDown(0, p); }, [](InputModule& i, Vec2 p) { i.MouseMove(p); },
     [](InputModule& i) { i.MouseUp(0, Input::mousePosition().xy()); }},
    {"finger", [](InputModule& i, Vec2 p) { i.FingerDown(77, p); }, [](InputModule& i, Vec2 p) { i.FingerMove(77, p); },
     [](InputModule& i) { i.FingerUp(77, Input::mousePosition().xy()); }},
};

TEST_F(InputFrames, DownAndUpLastExactlyOneFrameForEveryKindOfPointer) {
  for (const Source& s : kSources) {
    SCOPED_TRACE(s.name);
    s.down(input_, {100, 200});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vec3(100, 200, 0));
    // Second frame of the press: the edge is gone but the button is still held.
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    s.up(input_);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // The sources share one world, so the pointer must be fully gone before the next one starts.
    EXPECT_EQ(Input::touchCount(), 0);
  }
}

// One frame can show a press or a release but not both, so the events queue up: two taps sent
// before a single frame take four frames to play out. The fifth must be empty, which shows the
// queue has drained.
TEST_F(InputFrames, APressAndReleaseInOneFrameAreSeenInTwoFrames) {
  for (const Source& s : kSources) {
    SCOPED_TRACE(s.name);
    s.down(input_, {10, 10});
    s.up(input_);
    s.down(input_, {20, 20});  // a second tap, also before the frame
    s.up(input_);
    std::string seen;
    for (int i = 0; i < 5; ++i) {
      Frame();
      seen += Input::GetMouseButtonDown(0) ? "D" : Input::GetMouseButtonUp(0) ? "U" : ".";
    }
    EXPECT_EQ(seen, "DUDU.");
  }
}

TEST_F(InputFrames, ATouchGoesThroughItsPhasesWithItsMovement) {
  input_.FingerDown(5, {100, 100});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "fingers are numbered from 0, whatever the device says";
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  input_.FingerMove(5, {130, 90});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Movement since the last frame: (130, 90) - (100, 100) = (30, -10).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -10));
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(130, 90));
  EXPECT_NEAR(Input::GetTouch(0).deltaTime, 1.0f / 60, 1e-6f);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2());
  // A lifted finger stays in the list for one more frame, as Ended, so a game can still read where
  // it was released.
  input_.FingerUp(5, {130, 90});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "a touch out of range is a harmless ended one";
}

TEST_F(InputFrames, LosingFocusCancelsFingersAndLetsKeysGo) {
  input_.FingerDown(1, {50, 50});
  input_.KeyDown(KeyCode::Space);
  Frame();
  // No finger or key release is sent here; the loss of focus alone must end both. The finger ends
  // as Canceled rather than Ended, and the pointer it drives releases button 0.
  input_.FocusChanged(false);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, WithMultiTouchOnEveryFingerIsATouchAndThePointerFollowsTheFirst) {
  for (bool multi : {true, false}) {
    SCOPED_TRACE(multi ? "multi-touch on" : "multi-touch off");
    Input::SetMultiTouchEnabled(multi);
    input_.FingerDown(10, {100, 100});
    Frame();
    input_.FingerDown(11, {500, 500});
    // Finger 11 lands and moves before the frame, yet its first reported phase must still be
    // Began. With multi-touch off it must neither appear as a touch nor pull the pointer away from
    // finger 10.
    input_.FingerMove(11, {600, 500});
    input_.FingerMove(10, {110, 100});
    Frame();
    ASSERT_EQ(Input::touchCount(), multi ? 2 : 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(110, 100));
    if (multi) {
      EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
      EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    }
    EXPECT_EQ(Input::mousePosition().xy(), Vec2(110, 100));
    input_.FingerUp(10, {110, 100});
    input_.FingerUp(11, {600, 500});
    // One frame shows the fingers as ended, and the next has them gone.
    Frame(2);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
  }
}

TEST_F(InputFrames, KeysHaveOneFrameEdgesAndTheSecondButtonIsNotThePointer) {
  input_.KeyDown(KeyCode::Escape);
  // Pressed and released before the frame: the key still reads as down for one full frame, and its
  // release shows in the next.
  input_.KeyUp(KeyCode::Escape);
  // Button 1 has its own edge, but it makes no touch and leaves button 0 alone.
  input_.MouseDown(1, {5, 5});
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::F11));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// Repeated reports of the same state are dropped. The order is mirrored: focus is lost before the
// pause, and the resume comes before focus returns.
TEST_F(InputFrames, FocusChangesPauseAndResumeBehavioursOnceEach) {
  Logged("services");
  input_.FocusChanged(true);  // already focused: nothing
  input_.FocusChanged(false);
  input_.FocusChanged(false);
  Frame();
  EXPECT_EQ(HeardText(), "services:unfocus services:pause");
  EXPECT_FALSE(Application::isFocused());
  input_.FocusChanged(true);
  Frame();
  EXPECT_EQ(HeardText(), "services:resume services:focus");
  EXPECT_TRUE(Application::isFocused());
}

TEST_F(InputFrames, WithoutAnInputModuleNothingIsPressed) {
  // No input module is ever requested for this world, so the static Input calls have to answer
  // with defaults instead of the fixture's state.
  World bare;  // the current world until it goes
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
}  // namespace input_test
