#pragma once
// A component with a colour that tweens and fades can change (pictures,
// sprites, text), without the tweening knowing which one it is.
#include "platform/engine/math.h"

class ColorTarget {
 public:
  // Coloured things are drawn, not touched: a press on one goes to its parent.
  static constexpr bool kTakesPointer = false;

  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};
