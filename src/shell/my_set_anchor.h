#pragma once
// Pins an object to a corner, edge midpoint or the centre of the camera view.
#include "platform/engine/engine.h"
#include "shell/screen_fit.h"

enum class MyAnchorPoint {
  LeftBottom = 0,
  RightBottom = 1,
  TopLeft = 2,
  TopRight = 3,
  CenterBottom = 4,
  CenterTop = 5,
  CenterLeft = 6,
  CenterRight = 7,
  Center = 8,
};

// The viewport point (0..1 on each axis, origin bottom left) of an anchor.
Vec2 ViewportPointOf(MyAnchorPoint anchor);

// Scenes write the anchor by name ("TopRight") or by number.
template <>
struct FieldTraits<MyAnchorPoint> : PlainFieldTraits<MyAnchorPoint, Value::Kind::String> {
  static Value ToValue(MyAnchorPoint a);
  static bool FromValue(const Value& v, MyAnchorPoint& out, std::string& error);
};

class MySetAnchor : public Behaviour {
  VT_COMPONENT(MySetAnchor, Behaviour)

  ::MyAnchorPoint MyAnchorPoint = ::MyAnchorPoint::Center;

  void OnEnable() override;
  void Start() override;
  void Update() override;  // follows a window that changes size

  void SetAnchorMethod();
  void Resize() { SetAnchorMethod(); }

  static void Reflect(Reflector<MySetAnchor>& r);

 private:
  ScreenWatch screen_;
};
