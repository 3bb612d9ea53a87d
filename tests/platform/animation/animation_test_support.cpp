/*
 * Runs VT_REGISTER for both test components in one source file.
 */
#include "animation_test_support.h"

namespace animation_test {
VT_REGISTER(Gauge)
VT_REGISTER(Listener)
}  // namespace animation_test
