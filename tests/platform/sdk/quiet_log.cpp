// The sandboxes log every load and show; keep test output readable.
#include "platform/engine/log.h"

namespace {
const bool kQuiet = (Log::SetEcho(false), true);
}  // namespace
