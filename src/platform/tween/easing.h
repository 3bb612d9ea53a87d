#pragma once
// Easing curves: pure functions of t in [0, 1] that start at exactly 0 and end
// at exactly 1. A tween only picks one; the curves themselves live in one table.
#include <string>
#include <string_view>

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

namespace Easing {
constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased progress for t (clamped to [0, 1]).
float Evaluate(Ease ease, float t);
// The curve's name as scenes and game code write it: "linear", "easeOutBack", ...
const char* Name(Ease ease);
// Looks a name up (case does not matter); false when there is no such curve.
bool Find(std::string_view name, Ease& out);
// As Find, but an unknown name is logged and gives linear.
Ease FromName(std::string_view name);
}  // namespace Easing
