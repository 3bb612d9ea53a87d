#pragma once
// Small shapes shared by everything that draws: a rectangle in an object's
// own units, and where a text block sits in its rectangle.

// A rectangle in an object's local units: lower-left and upper-right corners.
struct LocalRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
