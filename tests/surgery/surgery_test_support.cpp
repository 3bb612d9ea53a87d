/*
 * Registers Counter in one place and builds event bindings that reach its methods by type and
 * method name.
 */
#include "surgery_test_support.h"

namespace surgery_test {

VT_REGISTER(Counter)

MethodBinding Bind(Counter& counter, float delay, const char* method, Value arg) {
  MethodBinding b;
  b.target = counter.gameObject();
  b.type = "Counter";
  b.method = method;
  b.arg = std::move(arg);
  b.delay = delay;
  return b;
}

}  // namespace surgery_test
