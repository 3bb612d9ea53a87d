/*
 * Registers the header's three test behaviours in one source file.
 */
#include "physics_test_support.h"

namespace physics_test {
VT_REGISTER(StepCounter)
VT_REGISTER(TriggerLog)
VT_REGISTER(StepMover)
}  // namespace physics_test
