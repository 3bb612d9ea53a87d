#pragma once
// The input of this frame, as the game reads it: the pointer as a mouse,
// the fingers as touches, and the keys.
//
//   if (Input::GetMouseButtonDown(0)) { Vec3 p = Input::mousePosition(); p.z = 10; ... }
//   if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) ...
//   if (Input::GetKeyDown(KeyCode::Escape)) ...   // also a phone's back key
#include "platform/engine/math.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"

struct Input {
  // Screen pixels, origin bottom-left, y up; z is 0.
  static Vec3 mousePosition();
  // Down and Up are true for exactly one frame.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);

  // Every finger on the screen; a pressed mouse is a finger too, so code
  // written for touches also works with a mouse and with play scripts.
  static int touchCount();
  // A finger of this frame; out of range gives an ended touch at the origin.
  static Touch GetTouch(int index);
  // When off, only the first finger down is followed.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
};
