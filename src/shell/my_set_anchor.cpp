/*
 * Places an object at one of nine viewport points, converted to world space by the main camera.
 * The anchor's number indexes two parallel tables, one of points for placing and one of names for
 * reading and writing scene values. Placement runs on enable, at start and when the screen
 * changes; without a main camera the object stays where it is.
 */
#include "shell/my_set_anchor.h"

#include <array>

#include "platform/render/camera.h"
#include "shell/screen_fit.h"

VT_REGISTER(MySetAnchor)

namespace {
// Both tables follow the numbering of the MyAnchorPoint enum. Reordering one of the three alone
// would pin objects to the wrong point or give anchors the wrong name.
constexpr std::array<const char*, 9> kNames = {"LeftBottom",   "RightBottom", "TopLeft",    "TopRight", "CenterBottom",
                                               "CenterTop",    "CenterLeft",  "CenterRight", "Center"};
constexpr std::array<Vec2, 9> kPoints = {Vec2{0, 0},   Vec2{1, 0},   Vec2{0, 1},   Vec2{1, 1},    Vec2{0.5f, 0},
                                         Vec2{0.5f, 1}, Vec2{0, 0.5f}, Vec2{1, 0.5f}, Vec2{0.5f, 0.5f}};
}  // namespace

Vec2 ViewportPointOf(MyAnchorPoint anchor) {
  const int i = static_cast<int>(anchor);
  // A number outside the enum falls back to the centre, matching the name ToValue gives it.
  return i >= 0 && i < 9 ? kPoints[i] : Vec2{0.5f, 0.5f};
}

Value FieldTraits<MyAnchorPoint>::ToValue(MyAnchorPoint a) {
  const int i = static_cast<int>(a);
  return Value::String(i >= 0 && i < 9 ? kNames[i] : "Center");
}

bool FieldTraits<MyAnchorPoint>::FromValue(const Value& v, MyAnchorPoint& out, std::string& error) {
  if (v.IsNumber()) {
    const double n = v.AsNumber();
    // The range is tested before the cast, since converting a double too large for int is
    // undefined. The last test refuses fractions: 2 is TopLeft, 2.5 is an error.
    if (n >= 0 && n <= 8 && n == static_cast<int>(n)) {
      out = static_cast<MyAnchorPoint>(static_cast<int>(n));
      return true;
    }
  } else if (v.kind == Value::Kind::String) {
    for (int i = 0; i < 9; ++i)
      if (v.s == kNames[i]) {
        out = static_cast<MyAnchorPoint>(i);
        return true;
      }
  }
  // Unknown names, numbers out of range and other kinds of value end up here, with out left
  // unchanged.
  error = "expected an anchor point (LeftBottom, RightBottom, TopLeft, TopRight, CenterBottom, CenterTop, "
          "CenterLeft, CenterRight, Center or 0 to 8)";
  return false;
}

void MySetAnchor::Reflect(Reflector<MySetAnchor>& r) {
  r.Field("MyAnchorPoint", &MySetAnchor::MyAnchorPoint)
      .Method("SetAnchorMethod", &MySetAnchor::SetAnchorMethod)
      .Method("Resize", &MySetAnchor::Resize);
}

void MySetAnchor::OnEnable() { SetAnchorMethod(); }
void MySetAnchor::Start() { SetAnchorMethod(); }

void MySetAnchor::Update() {
  if (screen_.Changed()) SetAnchorMethod();
}

void MySetAnchor::SetAnchorMethod() {
  Camera* camera = Camera::main();
  if (!camera) return;
  const Vec2 p = ViewportPointOf(MyAnchorPoint);
  transform()->SetPosition(camera->ViewportToWorldPoint({p.x, p.y, 10}));
}
