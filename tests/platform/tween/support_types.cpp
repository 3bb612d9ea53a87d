/*
 * Registers the test components once for the sources sharing their header.
 */
#include "tween_test_support.h"

namespace tween_test {
VT_REGISTER(Swatch)
VT_REGISTER(Listener)
}  // namespace tween_test
