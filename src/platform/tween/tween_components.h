#pragma once
// The scene's tween components, one per property of a picture.
#include "platform/engine/math.h"
#include "platform/tween/ui_tween.h"

// Local position (world position with worldSpace).
class TweenPosition : public UiTween {
  VT_COMPONENT(TweenPosition, UiTween)
  Vec3 from, to;
  bool worldSpace = false;
  static void Reflect(Reflector<TweenPosition>& r);

 protected:
  void Apply(float k) override;
};

// Local scale; a looping one is the pulse of a usable tool.
class TweenScale : public UiTween {
  VT_COMPONENT(TweenScale, UiTween)
  Vec3 from{1, 1, 1}, to{1, 1, 1};
  static void Reflect(Reflector<TweenScale>& r);

 protected:
  void Apply(float k) override;
};

// Local Euler angles in degrees, taken literally (from 0 to 360 is a full turn).
class TweenRotation : public UiTween {
  VT_COMPONENT(TweenRotation, UiTween)
  Vec3 from, to;
  static void Reflect(Reflector<TweenRotation>& r);

 protected:
  void Apply(float k) override;
};

// The opacity of the object's picture, sprite or text.
class TweenAlpha : public UiTween {
  VT_COMPONENT(TweenAlpha, UiTween)
  float from = 1, to = 1;
  static void Reflect(Reflector<TweenAlpha>& r);

 protected:
  void Apply(float k) override;
};
