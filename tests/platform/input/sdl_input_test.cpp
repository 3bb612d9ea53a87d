/*
 * Checks how SDL events are turned into the game's input state. Small builders make zeroed events
 * with just the needed fields set; a test passes them to the module with the window size, runs a
 * frame and reads Input. The tests cover scaling to screen pixels, the copies SDL makes between
 * mouse and touch, key repeats and focus.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "input_test_support.h"

namespace input_test {
namespace {

using SdlInput = InputTest;

// The which field names the mouse. SDL_TOUCH_MOUSEID there marks a mouse event that SDL made from
// a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y downwards, not as
// pixels.
SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = 42;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

TEST_F(SdlInput, WindowPixelsBecomeScreenPixelsFromTheBottomLeft) {
  struct Case {
    int x, y, windowW, windowH;
    Vec2 screen;
  } cases[] = {
      {0, 0, 1920, 1080, {0, 1080}},     // top-left corner
      {1920, 1080, 1920, 1080, {1920, 0}},
      {480, 270, 960, 540, {960, 540}},  // a window half the screen's size
      {100, 540, 960, 540, {200, 0}},
      {960, 0, 1920, 540, {960, 1080}},  // stretched: each axis scales on its own
  };
  // For (100, 540) in a 960x540 window, both axes scale by 2: x is 200, and y is 1080 - 1080 = 0.
  // Down and up go in together, so two frames are needed to clear them before the next case.
  for (const Case& c : cases) {
    input_.FromSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y), c.windowW, c.windowH);
    input_.FromSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, c.x, c.y), c.windowW, c.windowH);
    Frame(2);
    EXPECT_EQ(Input::mousePosition().xy(), c.screen) << c.x << "," << c.y << " in " << c.windowW << "x" << c.windowH;
  }
  // Given only the window's height, the screen's aspect gives its width.
  input_.FromSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 960, 540), 540);
  Frame();
  // A height of 540 at 1920:1080 gives a width of 960, so the point is the bottom-right corner.
  EXPECT_EQ(Input::mousePosition().xy(), Vec2(1920, 0));
}

TEST_F(SdlInput, FingersAreTouchesAndTheirMouseCopiesAreDropped) {
  EXPECT_TRUE(input_.FromSdlEvent(Finger(SDL_FINGERDOWN, 0.25f, 0.25f), 960, 540));
  input_.FromSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 240, 135, SDL_TOUCH_MOUSEID), 960, 540);
  input_.FromSdlEvent(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, SDL_MOUSE_TOUCHID), 960, 540);  // a mouse as a finger
  Frame();
  // Three presses were sent; a count of one shows that both copies were dropped.
  ASSERT_EQ(Input::touchCount(), 1);
  // x is 0.25 * 1920 = 480, and y is (1 - 0.25) * 1080 = 810.
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(480, 810));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  input_.FromSdlEvent(Finger(SDL_FINGERMOTION, 0.5f, 0.5f), 960, 540);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  input_.FromSdlEvent(Finger(SDL_FINGERUP, 0.5f, 0.5f), 960, 540);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::mousePosition().xy(), Vec2(960, 540));
}

TEST_F(SdlInput, TheBackKeyIsEscapeAndHeldKeysRepeatNoEdges) {
  for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    input_.FromSdlEvent(Key(SDL_KEYDOWN, back), 960, 540);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // A held key sends further key-down events marked as repeats; they must keep it held without a
    // new press edge.
    input_.FromSdlEvent(Key(SDL_KEYDOWN, back, /*repeat=*/true), 960, 540);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    input_.FromSdlEvent(Key(SDL_KEYUP, back), 960, 540);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  }
  input_.FromSdlEvent(Key(SDL_KEYDOWN, SDLK_F11), 960, 540);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F11));
}

TEST_F(SdlInput, WindowFocusEventsPauseTheGameAndOtherEventsAreNotInput) {
  Logged("game");
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(input_.FromSdlEvent(lost, 960, 540));
  Frame();
  EXPECT_EQ(HeardText(), "game:unfocus game:pause");
  SDL_Event back{};
  // Not the counterpart of the focus-lost event, yet it must undo the same pause.
  back.type = SDL_APP_DIDENTERFOREGROUND;
  input_.FromSdlEvent(back, 960, 540);
  Frame();
  EXPECT_EQ(HeardText(), "game:resume game:focus");

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // False tells the caller that the event wasn't input and is still to be handled.
  EXPECT_FALSE(input_.FromSdlEvent(quit, 960, 540));
}

}  // namespace
}  // namespace input_test
