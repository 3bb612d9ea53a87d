/*
 * Turns the enum fields of pictures and text into scene values and back. A Table specialization
 * gives an enum its names and the wording for errors, and one constrained FieldTraits serves the
 * enums that have such a table. Writing gives the name; reading takes a name or a number, and a
 * failed read leaves the target untouched and fills in the error.
 */
#pragma once
// How scene files write the settings of pictures and text that are one of a
// few choices: by name ("Filled", "Horizontal", "MiddleCenter", "Bold") or by
// number in the order listed.
#include <string>

#include "platform/engine/field_traits.h"
#include "platform/render/draw_types.h"

// An enumerator's number is its index in the names array of its Table, so the two orders must
// change together.
enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };
enum class FontStyle { Normal, Bold };

namespace UiNames {
template <class E> struct Table;
template <> struct Table<ImageType> {
  static constexpr const char* names[] = {"Simple", "Filled"};
  static constexpr const char* what = "an image type";
};
template <> struct Table<FillMethod> {
  static constexpr const char* names[] = {"Horizontal", "Vertical"};
  static constexpr const char* what = "a fill method";
};
template <> struct Table<FontStyle> {
  static constexpr const char* names[] = {"Normal", "Bold"};
  static constexpr const char* what = "a font style";
};
template <> struct Table<TextAnchor> {
  static constexpr const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  static constexpr const char* what = "a text alignment";
};
}  // namespace UiNames

template <class E>
  requires requires { UiNames::Table<E>::names; }
struct FieldTraits<E> : PlainFieldTraits<E, Value::Kind::String> {
  using T = UiNames::Table<E>;
  static constexpr int count = static_cast<int>(std::size(T::names));
  // There is no range check here: e must be one of the listed values.
  static Value ToValue(E e) { return Value::String(T::names[static_cast<int>(e)]); }
  static bool FromValue(const Value& v, E& out, std::string& error) {
    // An image type has count 2, so 0 and 1 pass, while 2 or -1 falls through to the error.
    if (v.kind == Value::Kind::Int && v.i >= 0 && v.i < count) {
      out = static_cast<E>(v.i);
      return true;
    }
    if (v.kind == Value::Kind::String)
      for (int i = 0; i < count; ++i)
        if (v.s == T::names[i]) {
          out = static_cast<E>(i);
          return true;
        }
    std::string names;
    for (int i = 0; i < count; ++i) names += std::string(i ? ", " : "") + "\"" + T::names[i] + "\"";
    error = std::string("expected ") + T::what + " (" + names + " or 0 to " + std::to_string(count - 1) + "), got " +
            v.ToString();
    return false;
  }
};
