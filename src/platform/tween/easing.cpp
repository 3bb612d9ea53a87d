/*
 * Holds the easing formulas as plain functions of time and one table that pairs each with its
 * name, indexed by the numeric value of Ease. Evaluate limits the time to 0..1 and calls through
 * the table, while Name and Find read the same rows, so a curve's number, name and formula stay
 * together. The formulas rely on that limit and do not check their input's range themselves.
 * Nothing here keeps state between calls.
 */
#include "platform/tween/easing.h"

#include <cctype>
#include <cmath>

#include "platform/engine/log.h"

namespace {
double P2(double x) { return x * x; }
double P3(double x) { return x * x * x; }
double P4(double x) { return P2(x) * P2(x); }
double P5(double x) { return P4(x) * x; }

constexpr double kPiD = 3.14159265358979323846;

// Back overshoot and elastic period, the usual values of the curve family.
constexpr double kBack = 1.70158;
// About 2.595. The in-out curve squeezes each half into half the time and height, so it has its
// own, larger overshoot constant.
constexpr double kBackInOut = kBack * 1.525;
// Radians per unit of the scaled time inside the sine. With 10 * t there, one swing takes 0.3 of
// the tween; the in-out curve uses 20 * t and 4.5, so a swing takes 0.225.
constexpr double kElastic = 2 * kPiD / 3;
constexpr double kElasticInOut = 2 * kPiD / 4.5;

double Linear(double t) { return t; }

double InQuad(double t) { return t * t; }
double OutQuad(double t) { return 1 - (1 - t) * (1 - t); }
// The second half is the first turned about the middle: t = 0.25 gives 0.125 and t = 0.75 gives 1
// - 0.125 = 0.875. The factor 2 makes the halves meet at 0.5; the higher powers need 4, 8 and 16
// for the same reason.
double InOutQuad(double t) { return t < 0.5 ? 2 * t * t : 1 - P2(-2 * t + 2) / 2; }

double InCubic(double t) { return t * t * t; }
double OutCubic(double t) { return 1 - P3(1 - t); }
double InOutCubic(double t) { return t < 0.5 ? 4 * t * t * t : 1 - P3(-2 * t + 2) / 2; }

double InQuart(double t) { return t * t * t * t; }
double OutQuart(double t) { return 1 - P4(1 - t); }
double InOutQuart(double t) { return t < 0.5 ? 8 * P4(t) : 1 - P4(-2 * t + 2) / 2; }

double InQuint(double t) { return P5(t); }
double OutQuint(double t) { return 1 - P5(1 - t); }
double InOutQuint(double t) { return t < 0.5 ? 16 * P5(t) : 1 - P5(-2 * t + 2) / 2; }

// Curves whose formula misses an end by a rounding error (or by 2^-10 for
// the exponential ones) pin that end.
double InSine(double t) { return t >= 1 ? 1 : 1 - std::cos(t * kPiD / 2); }
double OutSine(double t) { return t <= 0 ? 0 : std::sin(t * kPiD / 2); }
double InOutSine(double t) { return t >= 1 ? 1 : -(std::cos(kPiD * t) - 1) / 2; }

double InExpo(double t) { return t <= 0 ? 0 : std::exp2(10 * t - 10); }
double OutExpo(double t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
double InOutExpo(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

// Beyond t = 1 the root would be of a negative number and give NaN, so this depends on the limit
// in Evaluate.
double InCirc(double t) { return 1 - std::sqrt(1 - t * t); }
double OutCirc(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double InOutCirc(double t) {
  return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - P2(-2 * t + 2)) + 1) / 2;
}

// Dips below 0 before rising: t = 0.5 gives about -0.088, and OutBack mirrors it with about 1.088.
// Users of the result must accept values outside 0..1.
double InBack(double t) { return (kBack + 1) * t * t * t - kBack * t * t; }
double OutBack(double t) { return t <= 0 ? 0 : 1 + (kBack + 1) * P3(t - 1) + kBack * P2(t - 1); }
double InOutBack(double t) {
  return t < 0.5 ? (P2(2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                 : (P2(2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
}

// A sine wave under an exponential envelope. The shift of 10.75 puts the sine at -1 when t = 1, so
// the negated product arrives at 1.
double InElastic(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75) * kElastic);
}
double OutElastic(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::exp2(-10 * t) * std::sin((t * 10 - 0.75) * kElastic) + 1;
}
double InOutElastic(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // At t = 0.5 the envelope is 1 and the sine is -1, so both branches give 0.5 and the curve has
  // no jump there.
  return t < 0.5 ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2
                 : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2 + 1;
}

// Four parabolas of the same steepness. As n is d squared, the first reaches 1 at t = 1 / d; each
// later one is centred on its own lowest point and raised so that it touches 1 at both edges. For
// the second, the edge lies 0.5 / d from the centre: 0.25 + 0.75 = 1.
double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t >= 1) return 1;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
  if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}
double InBounce(double t) { return 1 - OutBounce(1 - t); }
double InOutBounce(double t) { return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }

// One table row. The table's size comes from the enumeration, so a new Ease value needs its row at
// the same position; a row left out would leave null pointers at the end, which Evaluate would
// call.
struct Curve {
  const char* name;
  double (*f)(double);
};

// In the order of the Ease enumeration.
constexpr Curve kCurves[Easing::kCount] = {
    {"linear", Linear},
    {"easeInQuad", InQuad},       {"easeOutQuad", OutQuad},       {"easeInOutQuad", InOutQuad},
    {"easeInCubic", InCubic},     {"easeOutCubic", OutCubic},     {"easeInOutCubic", InOutCubic},
    {"easeInQuart", InQuart},     {"easeOutQuart", OutQuart},     {"easeInOutQuart", InOutQuart},
    {"easeInQuint", InQuint},     {"easeOutQuint", OutQuint},     {"easeInOutQuint", InOutQuint},
    {"easeInSine", InSine},       {"easeOutSine", OutSine},       {"easeInOutSine", InOutSine},
    {"easeInExpo", InExpo},       {"easeOutExpo", OutExpo},       {"easeInOutExpo", InOutExpo},
    {"easeInCirc", InCirc},       {"easeOutCirc", OutCirc},       {"easeInOutCirc", InOutCirc},
    {"easeInBack", InBack},       {"easeOutBack", OutBack},       {"easeInOutBack", InOutBack},
    {"easeInElastic", InElastic}, {"easeOutElastic", OutElastic}, {"easeInOutElastic", InOutElastic},
    {"easeInBounce", InBounce},   {"easeOutBounce", OutBounce},   {"easeInOutBounce", InOutBounce},
};

// Comparing the sizes first keeps b[i] in range. The casts are needed because std::tolower is
// undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

namespace Easing {
float Evaluate(Ease ease, float t) {
  const int index = static_cast<int>(ease);
  // A value with no row returns t as it came, before the limit is applied.
  if (index < 0 || index >= kCount) return t;
  const double clamped = t <= 0 ? 0.0 : t >= 1 ? 1.0 : static_cast<double>(t);
  return static_cast<float>(kCurves[index].f(clamped));
}

const char* Name(Ease ease) {
  const int index = static_cast<int>(ease);
  return index >= 0 && index < kCount ? kCurves[index].name : "linear";
}

// Leaves out untouched when nothing matches; FromName relies on this to keep its default.
bool Find(std::string_view name, Ease& out) {
  for (int i = 0; i < kCount; ++i)
    if (SameName(name, kCurves[i].name)) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

Ease FromName(std::string_view name) {
  Ease ease = Ease::Linear;
  if (!Find(name, ease)) Log::Warning("easing \"" + std::string(name) + "\" does not exist; using linear");
  return ease;
}
}  // namespace Easing
